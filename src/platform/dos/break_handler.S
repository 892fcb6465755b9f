# INT 1Bh and INT 23h handler: notes the Ctrl-Break or Ctrl-C. It runs inside the keyboard
# interrupt, with any DS, so the flag is reached through CS.
        .code16
        .text
        .globl BreakHandler
        .type BreakHandler, @function
BreakHandler:
        movb $1, %cs:BreakFlag
        iret
        .size BreakHandler, . - BreakHandler

        .bss
        .globl BreakFlag
BreakFlag:
        .byte 0

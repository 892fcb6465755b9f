# INT 1Ch hook of the test runner. After BreakCountdown timer ticks it does
# what the BIOS keyboard handler does on Ctrl-Break, which DOSBox's does not:
# it empties the keyboard buffer, raises INT 1Bh and leaves a zero word in
# the buffer, or no word where BreakLeavesNoWord is set, as some BIOSes do.
# Then, on every tick, the previous INT 1Ch handler runs.
        .code16
        .text
        .globl TimerHook
        .type TimerHook, @function
TimerHook:
        cmpw $0, %cs:BreakCountdown
        je 1f
        decw %cs:BreakCountdown
        jnz 1f
        pushw %ax
        pushw %cx
        pushw %ds
        movw $0x0040, %ax
        movw %ax, %ds
        movw 0x001A, %ax                # buffer head
        movw %ax, 0x001C                # tail := head
        popw %ds
        int $0x1B
        cmpb $0, %cs:BreakLeavesNoWord
        jne 2f
        movb $0x05, %ah
        xorw %cx, %cx
        int $0x16
2:      popw %cx
        popw %ax
1:      ljmp *%cs:PreviousTimerHook
        .size TimerHook, . - TimerHook

        .bss
        .globl BreakCountdown, PreviousTimerHook, BreakLeavesNoWord
BreakCountdown:
        .word 0
BreakLeavesNoWord:
        .byte 0
        .balign 2
PreviousTimerHook:
        .word 0, 0                      # offset, segment

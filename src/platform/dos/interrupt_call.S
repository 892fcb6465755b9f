# CallVideoBios, CallKeyboardBios, CallDos (interrupt_call.h). The callers are
# GCC's -m16 code: calll/retl with a 4-byte return address, cdecl arguments,
# EBX, ESI, EDI, EBP kept. PUSHAL keeps the high halves too, which some BIOS
# code clobbers. DOS 3 and later keep SS:SP across every call, EXEC included,
# so the block's address can wait on the stack.
        .code16
        .text

.macro INTERRUPT_CALL name, number
        .globl \name
        .type \name, @function
\name:
        pushal
        pushw %ds
        pushw %es
        movl 40(%esp), %ebx             # the register block
        pushw %bx
        movw 14(%bx), %es
        movw 0(%bx), %ax
        movw 4(%bx), %cx
        movw 6(%bx), %dx
        movw 8(%bx), %si
        movw 10(%bx), %di
        pushw 12(%bx)
        movw 2(%bx), %bx
        popw %ds
        int $\number
        pushfw
        pushw %bx
        pushw %ds
        movw %ss, %bx                   # SS is still the program's segment
        movw %bx, %ds
        movw 6(%esp), %bx
        popw 12(%bx)
        popw 2(%bx)
        popw 16(%bx)
        movw %ax, 0(%bx)
        movw %cx, 4(%bx)
        movw %dx, 6(%bx)
        movw %si, 8(%bx)
        movw %di, 10(%bx)
        movw %es, 14(%bx)
        addw $2, %sp
        popw %es
        popw %ds
        popal
        retl
        .size \name, . - \name
.endm

INTERRUPT_CALL CallVideoBios, 0x10
INTERRUPT_CALL CallKeyboardBios, 0x16
INTERRUPT_CALL CallDos, 0x21

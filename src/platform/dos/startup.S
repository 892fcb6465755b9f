# Entry of a .COM: DOS jumps to offset 100h with CS = DS = ES = SS = the PSP
# and hands the program its largest free memory block. The program keeps only
# what com.ld lays out (code, data, zeroed data, stack) and gives the rest
# back, for the heap.
#include "platform/exit_status.h"

        .code16
        .section .text.com_entry, "ax"
        .globl _start
_start:
        cld
        movw %cs, %ax
        addw $__program_paragraphs, %ax
        jc not_enough_memory
        cmpw 0x0002, %ax                # PSP: first segment past the block
        ja not_enough_memory
        movl $__stack_top, %esp         # GCC's code addresses the stack with ESP
        movw $__program_paragraphs, %bx
        movb $0x4A, %ah
        int $0x21
        jc not_enough_memory
        movw $__bss_start, %di
        movw $__bss_end, %cx
        subw %di, %cx
        xorb %al, %al
        rep stosb
        calll StartProgram

not_enough_memory:
        movw $not_enough_memory_text, %dx
        movb $0x09, %ah
        int $0x21
        movw $(0x4C00 + INTRO_EXIT_NO_MEMORY), %ax
        int $0x21

not_enough_memory_text:
        .ascii "Not enough memory\r\n$"

/* A .COM image: one 64 KB segment that DOS loads at offset 100h, behind the
   PSP. Code, constants, data, zeroed data, the intro's content and the
   stack all live in it; the 64000-byte frame comes from DOS at run time,
   outside it.

   The content (its record, then its picture) ends the file, with the zeroed
   data in the file before it, so that a program with other content is this
   image up to the record followed by another record and picture. The
   stack goes behind the content: the start-up takes its top from the word
   at file offset 2, which such a tool sets for the content it writes. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

STACK_SIZE = 0x2000;

SECTIONS
{
  . = 0x100;
  .text : { KEEP(*(.text.com_entry)) *(.text .text.*) }
  .rodata : { *(EXCLUDE_FILE(*built_in_content.cpp.o) .rodata EXCLUDE_FILE(*built_in_content.cpp.o) .rodata.*) }
  .init_array : {
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array))
    __init_array_end = .;
  }
  .data : { *(.data .data.* .data.rel.ro .data.rel.ro.*) }
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    __bss_end = .;
  }
  .content : { KEEP(*built_in_content.cpp.o(.rodata .rodata.*)) }
  .stack (NOLOAD) : ALIGN(16) { . += STACK_SIZE; }
  __stack_top = .;
  __program_paragraphs = __stack_top / 16;

  /* Real mode addresses only 64 KB of a segment, and DOSBox does not check
     it: a program that outgrew it would silently run over its own start. */
  ASSERT(__stack_top <= 0xFFF0, "the program does not fit in one 64 KB segment")

  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.fini_array*) }
}

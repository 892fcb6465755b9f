/*
 * Defines the scroller's string as adjacent literals joined into one array, length byte first.
 */
#include "assets/scroll_message.h"

namespace assets {

const uint8_t ScrollMessage[1 + kScrollMessageLength + 1] =
    "\x8C"  // 140
    "    Call Vorlynx BBS      KaLiX MeMba BoaRd     YouR SkiZZO : GlimmeR"
    "     2 GiGZ of WarEZ OnlinE     Open 24h A Day     SpeeDZ up TO 28k8   ";

}  // namespace assets

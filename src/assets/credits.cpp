/*
 * Pairs each closing-screen line with a length taken from its own array, so text and count change
 * together.
 */
#include "assets/credits.h"

namespace assets {

namespace {
constexpr char kAuthor[] = "Intro C0Ded By : Ravlok Of Kyr";
constexpr char kBoard[] = "Call Vorrlynx  ( K4LiX MemBa BoREd )";
constexpr char kOffer[] = "               2 GigZ OnLinE 24h AdAy";
}  // namespace

// sizeof counts the terminating zero, hence the minus one: 30 here.
const CreditLine kCreditAuthor = {kAuthor, sizeof(kAuthor) - 1};
const CreditLine kCreditBoard = {kBoard, sizeof(kBoard) - 1};
const CreditLine kCreditOffer = {kOffer, sizeof(kOffer) - 1};

}  // namespace assets

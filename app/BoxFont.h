#pragma once

#include <QFont>

namespace tovrel {

// The font of the program's boxes, given the font that the platform gives them: that font
// where its line holds every character of a typed text, and otherwise the system's sans
// serif for Latin text in front of it, which still draws the Chinese characters. Under a
// Chinese locale fontconfig answers AR PL UMing for the platform's sans serif, and at 12
// pixels its underscore lies below its line, so that a question about the suffix "_edit"
// would show " edit".
QFont BoxFont(const QFont& platform);

}  // namespace tovrel

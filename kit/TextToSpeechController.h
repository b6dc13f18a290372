// TextToSpeechController: the speech bridge. A new text cuts the one being
// spoken: the Java part is asked to stop, then to speak the text.
#pragma once

#include <string>

class TextToSpeechController {
public:
    // The voice language is passed along by callers (strVocalLang) and not used.
    static void text_To_Speech(const char* text, const std::string& voiceLanguage);
};

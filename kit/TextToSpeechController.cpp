/*
 * Hands a line to the Java side, stopping the current speech first; null text is sent as empty.
 */
#include "kit/TextToSpeechController.h"

#include "game/GameApp.h"

void TextToSpeechController::text_To_Speech(const char* text, const std::string& /*voiceLanguage*/)
{
    GameApp::callJava(AndroidJniPackage, "StopTextToSpeech", "()V");
    GameApp::callJava(AndroidJniPackage, "PlayTextToSpeech", "(Ljava/lang/String;)V", text ? text : "");
}

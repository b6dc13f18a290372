// Label: a line (or lines) of text in a TrueType font. Without the font file
// the size is estimated from the font size and the number of characters.
#pragma once

#include <string>

#include "platform/Node.h"

namespace pf {

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontFile() const { return font_; }
    float getFontSize() const { return fontSize_; }
    void setTextColor(Color3 c) { setColor(c); }

    Label();

protected:
    void measure();
    std::string text_;
    std::string font_;
    float fontSize_ = 12.0f;
};

} // namespace pf

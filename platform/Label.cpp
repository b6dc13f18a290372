/*
 * Stores the text and font, and estimates the node's size again whenever the text changes.
 */
#include "platform/Label.h"

#include <algorithm>

namespace pf {

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize)
{
    Label* l = pf::create<Label>();
    l->text_ = text;
    l->font_ = fontFile;
    l->fontSize_ = fontSize;
    l->measure();
    return l;
}

void Label::setString(const std::string& text)
{
    text_ = text;
    measure();
}

// Without glyph metrics: an average glyph is a little over half the font size wide.
void Label::measure()
{
    std::size_t longest = 0, current = 0, lines = 1;
    for (unsigned char ch : text_) {
        if (ch == '\n') {
            longest = std::max(longest, current);
            current = 0;
            ++lines;
        } else if ((ch & 0xC0) != 0x80) {
            // UTF-8 continuation bytes (10xxxxxx) are passed over, so a multi-byte character
            // counts once.
            ++current;
        }
    }
    // The last line has no newline to close it. Lines of 2 and 5 characters at size 20 give 55 by
    // 50.
    longest = std::max(longest, current);
    setContentSize({0.55f * fontSize_ * static_cast<float>(longest), 1.25f * fontSize_ * static_cast<float>(lines)});
}

} // namespace pf

#include "catalogue/Catalogue.h"

#include "platform/Pictures.h"

namespace assets {

namespace {
// The screens' hit points and drop targets: pictures kept for their boxes only.
constexpr const char* kMarkers[] = {"dot.png", "DummyDot.png"};
} // namespace

void loadPlaceholderCatalogue()
{
    pf::Pictures::loadCatalogue(placeholderCatalogueText());
    for (const char* name : kMarkers)
        pf::Pictures::setMarker(name);
}

} // namespace assets

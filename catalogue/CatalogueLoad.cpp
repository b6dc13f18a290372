#include "catalogue/Catalogue.h"

#include "platform/Pictures.h"

namespace assets {

void loadPlaceholderCatalogue()
{
    pf::Pictures::loadCatalogue(placeholderCatalogueText());
}

} // namespace assets

// The placeholder size catalogue: sizes of the pictures whose sizes the
// screens depend on, used while the art itself is absent.
#pragma once

namespace assets {

// Text of assets/placeholder-sizes/*.txt, joined, as it was at build time.
const char* placeholderCatalogueText();

// Loads the catalogue into the engine's picture sizes (pf::Pictures), and
// names the pictures that are only markers.
void loadPlaceholderCatalogue();

} // namespace assets

/*
 * Resolves asset ids through one replaceable function pointer; while none is installed, every
 * lookup gives nullptr.
 */
#include "engine/assets/AssetLookup.h"

#include "engine/core/Statics.h"

namespace hb {
namespace {
AssetLookup::Finder finder = nullptr;
const Statics::Registration reset{[] { finder = nullptr; }};
}  // namespace

void AssetLookup::SetFinder(Finder f) { finder = f; }
const Asset* AssetLookup::Find(std::string_view id) { return finder ? finder(id) : nullptr; }

}  // namespace hb

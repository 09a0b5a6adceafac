#pragma once
// The identity of an imported Template: the same for the same (manufacturer, model,
// mode) on every import, so importing again replaces the Template instead of adding a
// second one, and Devices made from it keep naming the Template they came from. Other
// Templates get a random identity on every save (show/new_identity.h); these are
// marked as name-derived (version nibble 8) so the two kinds never meet.
// A pure function; any thread.

#include <string_view>

#include "common/identity.h"

namespace j4::show::fixture_import {

common::Identity importedTemplateIdentity(std::string_view manufacturer, std::string_view model,
                                          std::string_view mode);

}  // namespace j4::show::fixture_import

#pragma once

#include <QString>
#include <optional>

namespace vexa::cli {

class OptionReader;

// Reads the template name of --template: a template file of the installed
// templates folder (its ".vxt" may be left out), or "" for none. Anything else is refused with a message
// naming it and the templates there are.
std::optional<QString> templateName(OptionReader& reader);

// The installed template file `name` stands for ("" for none); nothing when
// there is no such template, with `why` naming it and the templates there are.
std::optional<QString> installedTemplateName(const QString& name, QString* why);

} // namespace vexa::cli

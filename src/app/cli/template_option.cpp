#include "cli/template_option.h"

#include <QStringList>
#include <cstdio>

#include "cli/option_reader.h"
#include "templates/template_list.h"

namespace vexa::cli {

std::optional<QString> templateName(OptionReader& reader)
{
    const std::optional<QString> name = reader.text("--template");
    if (!name || name->isEmpty())
        return name;
    QStringList found;
    for (const templates::TemplateSummary& t : templates::listTemplates(templates::TemplateFolders::installed()))
        found << t.file;
    if (found.contains(*name))
        return name;
    // The name as the list shows it, without its ".vxt", is enough.
    const QString withExtension = *name + QStringLiteral(".vxt");
    if (found.contains(withExtension))
        return withExtension;
    std::fprintf(stderr, "vexa-cli: there is no template \"%s\" (templates: %s; \"\" for none)\n",
                 qUtf8Printable(*name),
                 found.isEmpty() ? "none are installed" : qUtf8Printable(found.join(QStringLiteral(", "))));
    return std::nullopt;
}

} // namespace vexa::cli

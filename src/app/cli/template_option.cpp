/*
 * Resolves a --template value against the files of the installed templates folder.
 * installedTemplateName accepts the empty name, an exact listed file name, or the name with ".vxt"
 * appended. templateName reads the option and prints the refusal on stderr.
 */
#include "cli/template_option.h"

#include <QStringList>
#include <cstdio>

#include "cli/option_reader.h"
#include "templates/template_list.h"

namespace vexa::cli {

std::optional<QString> installedTemplateName(const QString& name, QString* why)
{
    // The empty name means no template and is accepted without listing the folder.
    if (name.isEmpty())
        return name;
    QStringList found;
    for (const templates::TemplateSummary& t : templates::listTemplates(templates::TemplateFolders::installed()))
        found << t.file;
    if (found.contains(name))
        return name;
    // The name as the list shows it, without its ".vxt", is enough.
    const QString withExtension = name + QStringLiteral(".vxt");
    // For example "shop" matches a listed "shop.vxt", and "shop.vxt" is returned.
    if (found.contains(withExtension))
        return withExtension;
    if (why)
        *why = QStringLiteral("there is no template \"%1\" (templates: %2; \"\" for none)")
                   .arg(name, found.isEmpty() ? QStringLiteral("none are installed") : found.join(QStringLiteral(", ")));
    return std::nullopt;
}

std::optional<QString> templateName(OptionReader& reader)
{
    const std::optional<QString> name = reader.text("--template");
    // When the reader produced no value, nothing is printed here and the empty result is passed
    // on.
    if (!name)
        return name;
    QString why;
    const std::optional<QString> file = installedTemplateName(*name, &why);
    if (!file)
        std::fprintf(stderr, "vexa-cli: %s\n", qUtf8Printable(why));
    return file;
}

} // namespace vexa::cli

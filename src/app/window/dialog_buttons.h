/*
 * Gives a dialog a Chinese OK and Cancel pair whose accepted and rejected signals close it with
 * the matching result.
 */
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace vexa::app {

// "确定" and "取消" that accept and reject `dialog`.
inline QDialogButtonBox* okCancelButtons(QDialog* dialog)
{
    // Parented to the dialog, which deletes it; the caller still places it in a layout.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace vexa::app

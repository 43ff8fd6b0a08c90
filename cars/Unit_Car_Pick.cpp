#include "Unit_Car_Pick.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

QVariantMap fCarPick(QWidget *parent, const QString &title, const QString &sql, const QVariantList &values,
                     const QList<QPair<QString, QString>> &columns, const QString &emptyText)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("Form_Car_Pick"));
    dialog.setWindowTitle(title);
    dialog.setLayoutDirection(Qt::RightToLeft);
    DataSet rows;
    rows.setSql(sql, values);
    try {
        rows.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return {};
    }
    if (rows.isEmpty() && !emptyText.isEmpty()) {
        pMsgInfo(emptyText);
        return {};
    }
    TMyDBGrid *grid = fListGrid(&rows, columns, &dialog);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(grid, &QAbstractItemView::doubleClicked, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(grid);
    layout->addWidget(buttons);
    dialog.resize(560, 420);
    if (dialog.exec() != QDialog::Accepted || rows.isEmpty()) return {};
    QVariantMap chosen;
    for (const QString &field : rows.fieldNames())
        chosen.insert(field.toLower(), rows.value(field));
    return chosen;
}

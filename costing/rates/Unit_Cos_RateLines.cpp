#include "rates/Unit_Cos_RateLines.h"

#include "controls/MyDBGrid.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>

TForm_Cos_RateLines::TForm_Cos_RateLines(QWidget *parent)
    : TForm_Cos_StationLines(parent, fCosOwnWindowTag(), QString(), QString(), {})
{
    vTotals = new QGridLayout;
    // The lines are the server's computation: nothing is typed, "بروزرسانی  و ذخیره" keeps them.
    for (QAction *action : {AclNew, AclEdit, AclOk, AclUndo}) {
        action->setVisible(false);
        action->setShortcut({});
    }
    AclSaveRates = fAddAction(
        "AclSaveRates", QStringLiteral("بروزرسانی  و ذخیره"),
        [this] {
            if (ADO_TempOperation.isEmpty()) return;
            if (!fInTransaction([this] { pSaveLines(); })) return;
            if (fReload()) pMsgInfo(QStringLiteral("اطلاعات ذخیره شد"));
        },
        QKeySequence(Qt::Key_F2));
    AclSaveRates->setEnabled(false);
}

QLabel *TForm_Cos_RateLines::fAddTotal(const QString &title)
{
    auto *caption = new QLabel(title, this);
    auto *value = new QLabel(this);
    value->setObjectName(QStringLiteral("Label_Total%1").arg(vTitles.size()));
    value->setMinimumWidth(140);
    value->setFrameShape(QFrame::StyledPanel);
    const int at = vTitles.size();
    vTotals->addWidget(caption, at / 3, (at % 3) * 2);
    vTotals->addWidget(value, at / 3, (at % 3) * 2 + 1);
    vTitles << caption;
    value->setProperty("CosTitle", QVariant::fromValue(static_cast<QObject *>(caption)));
    return value;
}

void TForm_Cos_RateLines::pSetTotalTitle(QLabel *total, const QString &title)
{
    if (auto *caption = qobject_cast<QLabel *>(total->property("CosTitle").value<QObject *>()))
        caption->setText(title);
}

void TForm_Cos_RateLines::pLayOutRates(const QList<QWidget *> &above)
{
    pLayOut(above, vTotals, {AclSaveRates});
}

QString TForm_Cos_RateLines::fTotal(const std::function<QString()> &read)
{
    try {
        return read();
    } catch (const SqlError &) {
        // A total is an aid; the lines stand without it.
        return {};
    }
}

void TForm_Cos_RateLines::pAfterReload()
{
    AclSaveRates->setEnabled(!ADO_TempOperation.isEmpty());
    pShowTotals();
}

void TForm_Cos_RateLines::AclDeleteExecute()
{
    bool kept = false;
    try {
        kept = fHasKeptRates();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (!kept || fMsgDelete() != mrYes) return;
    if (!fInTransaction([this] { pDeleteRates(); })) return;
    if (fReload()) pBalloonStatus(8);
}

#include "stocktaking/Unit_Clr_SupplyTag.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "stocktaking/Unit_Clr_StockTaking.h"
#include "stocktaking/Unit_Clr_SupplyTagData.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QSet>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Clr_SupplyTag::TForm_Clr_SupplyTag(int period, QWidget *parent) : TFormBase(parent), vRefPeriod(period)
{
    setObjectName(QStringLiteral("Form_Clr_SupplyTag"));
    setWindowTitle(QStringLiteral("تهيه تگ انبارگرداني"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    layout->addWidget(bar);
    const QStringList periodFields = fPeriodFields(vRefPeriod);
    layout->addWidget(new QLabel(QStringLiteral("عنوان دوره : %1    مسئول دوره : %2    تاریخ دوره: %3")
                                     .arg(periodFields.at(0), periodFields.at(1), periodFields.at(2)),
                                 this));
    Label_Date = new QLabel(this);
    layout->addWidget(Label_Date);
    CheckBox_Manual = new QCheckBox(QStringLiteral("انتخاب دستی کالا"), this);
    CheckBox_Manual->setObjectName(QStringLiteral("CheckBox_Manual"));
    layout->addWidget(CheckBox_Manual);
    connect(CheckBox_Manual, &QCheckBox::clicked, this, [](bool on) {
        if (on) pMsgInfo(QStringLiteral("با انتخاب دستی کالا هیچ کدام از شروط شمارش اعمال نمی شود."));
    });

    CADO_Cellar = new DataSet(this);
    // The warehouses of the period's method, one row per root place, with the place's tag.
    const SqlStatement cellars = fClrTagCellarRows(vRefPeriod);
    CADO_Cellar->setSql(cellars.sql, cellars.values);
    CADO_Cellar->open();
    MyDBGrid_Cellar = fListGrid(CADO_Cellar,
                                {{QStringLiteral("CodeCellar"), QStringLiteral("کد")},
                                 {QStringLiteral("NameCellar"), QStringLiteral("عنوان")},
                                 {QStringLiteral("Name"), QStringLiteral("روش انبارگرداني")}},
                                this);
    auto *body = new QHBoxLayout;
    body->addWidget(MyDBGrid_Cellar, 1);
    ListBox_Object = new QListWidget(this);
    ListBox_Object->setObjectName(QStringLiteral("ListBox_Object"));
    body->addWidget(ListBox_Object, 1);
    layout->addLayout(body);
    // Without the manual choice an item is added only by the first count's conditions; any may be removed.
    connect(ListBox_Object, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (vTicking || vManual || item->checkState() != Qt::Checked) return;
        const QScopedValueRollback<bool> ticking(vTicking, true);
        item->setCheckState(Qt::Unchecked);
    });

    AclSelectAll = fAddAction("AclSelectAll", QStringLiteral("افزودن تمامي کالاها"), [this] {
        const QScopedValueRollback<bool> ticking(vTicking, true);
        for (int i = 0; i < ListBox_Object->count(); ++i)
            ListBox_Object->item(i)->setCheckState(Qt::Checked);
    });
    AclDeleteAll = fAddAction("AclDeleteAll", QStringLiteral("حذف تمامي کالاها"), [this] {
        for (int i = 0; i < ListBox_Object->count(); ++i)
            ListBox_Object->item(i)->setCheckState(Qt::Unchecked);
    });
    // Ticks the candidates that meet the method's first-count conditions.
    AclAutoSelection = fAddAction("AclAutoSelection", QStringLiteral("انتخاب کالا با شرط شمارش اول"), [this] {
        QSet<int> meeting;
        try {
            meeting = fClrTagFirstCountItems(vRefPeriod, CADO_Cellar->value(QStringLiteral("RecNo")));
        } catch (const SqlError &e) {
            pMsgSqlError(e);
            return;
        }
        const QScopedValueRollback<bool> ticking(vTicking, true);
        for (int i = 0; i < ListBox_Object->count(); ++i)
            if (meeting.contains(ListBox_Object->item(i)->data(Qt::UserRole).toInt()))
                ListBox_Object->item(i)->setCheckState(Qt::Checked);
    });
    AclSupplyTag =
        fAddAction("AclSupplyTag", QStringLiteral("صدور تگ به ترتيب کدکالا"), [this] { pSupplyTag(false); });
    AclSupplyTagPlace = fAddAction("AclSupplyTagPlace", QStringLiteral("صدور تگ به ترتيب محل فيزيکي"),
                                   [this] { pSupplyTag(true); });
    AclDeleteTag = fAddAction("AclDeleteTag", QStringLiteral("حذف تگ"), [this] { AclDeleteTagExecute(); });
    ADO_Print = new DataSet(this);
    AclPrinting = fAddAction("AclPrinting", QStringLiteral("چاپ"), [this] { pPrint(1); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    bar->addActions({AclEdit, AclOk, AclUndo, AclAutoSelection, AclSelectAll, AclDeleteAll, AclSupplyTag,
                     AclSupplyTagPlace, AclDeleteTag, AclPrinting, AclPrintPreview, AclPrintSetup, AclExit});
    addEditControls({ListBox_Object});
    addBrowseControls({MyDBGrid_Cellar});
    for (QAction *a : {AclAutoSelection, AclSelectAll, AclDeleteAll})
        connect(AclOk, &QAction::enabledChanged, a, &QAction::setEnabled);
    for (QAction *a : {AclSupplyTag, AclSupplyTagPlace, AclDeleteTag})
        connect(AclEdit, &QAction::enabledChanged, a, &QAction::setEnabled);
    setDataSet(CADO_Cellar);
    connect(CADO_Cellar, &DataSet::currentChanged, this, [this] {
        // Also while a reopen passes over a closed list.
        if (CADO_Cellar->isOpen() && !fEditing()) AclSearchExecute();
    });
    AclSearchExecute();
    resize(900, 560);
}

int TForm_Clr_SupplyTag::fHeader() const
{
    return CADO_Cellar->isEmpty() ? 0 : CADO_Cellar->value(QStringLiteral("RNTag")).toInt();
}

void TForm_Clr_SupplyTag::AclSearchExecute()
{
    // Not while a reopen passes over the closed list.
    if (!CADO_Cellar->isOpen()) return;
    ListBox_Object->clear();
    Label_Date->setText(QStringLiteral("تاریخ صدور تگ: ") + CADO_Cellar->asString(QStringLiteral("Date")));
    if (CADO_Cellar->isEmpty()) return pLock(true);
    // The tag's version, read before its items (none for a place without a tag): the save sends it back.
    vVersion = fHeader() > 0 ? fRecordVersion(QStringLiteral("clr.supplytag"), {QString::number(fHeader())})
                             : QVariant();
    // The warehouse's candidate items and those on the tag, ticked, with their numbers.
    const QList<ClrTagItem> items =
        fClrTagItems(fHeader(), vRefPeriod, CADO_Cellar->value(QStringLiteral("RecNo")));
    const QScopedValueRollback<bool> ticking(vTicking, true);
    for (const ClrTagItem &tagItem : items) {
        auto *item = new QListWidgetItem(tagItem.name, ListBox_Object);
        item->setData(Qt::UserRole, tagItem.recNo);
        item->setCheckState(tagItem.onTag ? Qt::Checked : Qt::Unchecked);
    }
    pLock(true);
}

void TForm_Clr_SupplyTag::AclEditExecute()
{
    if (CADO_Cellar->isEmpty()) return;
    if (fAccessDenied(QStringLiteral("ويرايش"), 1293, 0, true)) return;
    if (fClrTagNumbered(fHeader())) {
        pMsgError(QStringLiteral("به دلیل صدور تگ امکان تغییر وجود ندارد."));
        return;
    }
    vManual = CheckBox_Manual->isChecked();
    pLock(false);
    AclSelectAll->setEnabled(vManual);
}

void TForm_Clr_SupplyTag::AclOkExecute()
{
    QStringList chosen;
    for (int i = 0; i < ListBox_Object->count(); ++i)
        if (ListBox_Object->item(i)->checkState() == Qt::Checked)
            chosen << ListBox_Object->item(i)->data(Qt::UserRole).toString();
    const int period = vRefPeriod;
    const int place = CADO_Cellar->value(QStringLiteral("RNPhysical")).toInt();
    if (!fInTransaction([&] { pClrSaveSupplyTag(period, place, chosen, vVersion); })) return;
    CheckBox_Manual->setChecked(false);
    vManual = false;
    pLock(true);
    pReOpenDataSet(*CADO_Cellar, QStringLiteral("RNPhysical"));
    AclSearchExecute();
    pBalloonStatus(1);
}

void TForm_Clr_SupplyTag::AclUndoExecute()
{
    CheckBox_Manual->setChecked(false);
    vManual = false;
    pLock(true);
    AclSearchExecute();
}

void TForm_Clr_SupplyTag::pSupplyTag(bool byPlace)
{
    if (fHeader() <= 0 || fEditing()) return;
    const int header = fHeader();
    if (!fInTransaction([&] { pClrIssueTagNumbers(header, byPlace); })) return;
    pReOpenDataSet(*CADO_Cellar, QStringLiteral("RNPhysical"));
    AclSearchExecute();
    pMsgInfo(QStringLiteral("عملیات صدور تگ انجام شد."));
}

void TForm_Clr_SupplyTag::AclDeleteTagExecute()
{
    if (fHeader() <= 0 || fEditing()) return;
    if (fMsgDelete() != mrYes) return;
    const int header = fHeader();
    if (!fInTransaction([&] { pClrDeleteTagNumbers(header); })) return;
    pReOpenDataSet(*CADO_Cellar, QStringLiteral("RNPhysical"));
    AclSearchExecute();
    pMsgInfo(QStringLiteral("تگهای صادره حذف شد."));
}

void TForm_Clr_SupplyTag::pPrint(int mode)
{
    if (fHeader() <= 0 || fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    // An item without a place of its own in the warehouse still prints, with an empty place, so that no
    // item of the tag is left off the paper.
    const SqlStatement printed = fClrTagPrintRows(fHeader());
    ADO_Print->setSql(printed.sql, printed.values);
    ADO_Print->close();
    ADO_Print->open();
    const int counts = qBound(1, CADO_Cellar->value(QStringLiteral("Count")).toInt(), 3);
    pReportQuery(mode, QStringLiteral("Rep_Clr_SupplyTag%1").arg(counts), windowTitle(), *ADO_Print);
}

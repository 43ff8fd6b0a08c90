#include "weighbridge/Unit_Clr_WeighbridgeDocument.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_FullDes.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "weighbridge/Unit_Clr_WeighbridgeDocumentData.h"
#include "weighbridge/Unit_Clr_WeightData.h"

#include <QAction>
#include <QTabWidget>
#include <QVBoxLayout>

TForm_Clr_WeighbridgeDocument::TForm_Clr_WeighbridgeDocument(const char *objectName, const QString &caption,
                                                             const QString &keyField, QWidget *parent)
    : TDocumentFormBase(parent), vDocumentKey(keyField)
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);
    PageControl = new QTabWidget(this);
    vEntryPage = new QWidget(PageControl);
    vListPage = new QWidget(PageControl);
    PageControl->addTab(vEntryPage, QStringLiteral("صدور سند"));
    PageControl->addTab(vListPage, QStringLiteral("ليست اسناد"));
    MyDBGrid_ListDocument = new TMyDBGrid(vListPage);
    MyDBGrid_ListDocument->setObjectName(QStringLiteral("MyDBGrid_ListDocument"));
    MyDBGrid_ListDocument->SetReadOnly(true);
    MyDBGrid_ListDocument->SetOptions(MyDBGrid_ListDocument->Options() | dgMultiSelect);
    MyDBGrid_ListDocument->SetShowFilterBar(true);
    (new QVBoxLayout(vListPage))->addWidget(MyDBGrid_ListDocument);
    connect(MyDBGrid_ListDocument, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentIndex(0); });

    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    AclInsert = fAddAction(
        "AclInsert", QStringLiteral("درج سطر"),
        [this] {
            if (fRowLeavable()) pAppendRow();
        },
        QKeySequence(Qt::CTRL | Qt::Key_N));
    AclDel = fAddAction("AclDel", QStringLiteral("حذف سطر"), [this] { pDeleteRow(); });
    AclShowList = fAddAction(
        "AclShowList", QStringLiteral("نمايش فرم انتخاب"), [this] { pShowList(); }, Qt::Key_F7);
    AclFullDes = fAddAction("AclFullDes", QStringLiteral("توضيحات"), [this] { pFullDes(vFullDesCaption); });
    AclConf =
        fAddAction("AclConf", QStringLiteral("تاييد نهايي"), [this] { pChangeState(WeightData::Confirm); });
    AclReConf = fAddAction("AclReConf", QStringLiteral("برگشت از تاييد"),
                           [this] { pChangeState(WeightData::UndoConfirm); });
    AclTerminate =
        fAddAction("AclTerminate", QStringLiteral("اختتام"), [this] { pChangeState(WeightData::Close); });
    AclReturn = fAddAction("AclReturn", QStringLiteral("برگشت از اختتام"),
                           [this] { pChangeState(WeightData::UndoClose); });
    pSetRight(Verb::New, 1331, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 1332, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 1333, QStringLiteral("حذف"));
    vKeyFields = QStringList{keyField};
}

QList<qint64> TForm_Clr_WeighbridgeDocument::fChosenKeys() const
{
    QList<qint64> keys;
    for (int row : MyDBGrid_ListDocument->SelectedRows())
        keys << vDocuments->valueAt(row, vDocumentKey).toLongLong();
    if (keys.isEmpty() && fShownKey() != 0) keys << fShownKey();
    return keys;
}

QList<qint64> TForm_Clr_WeighbridgeDocument::fPrintedKeys() const
{
    if (MyDBGrid_ListDocument->SelectedRows().size() > 1) return fChosenKeys();
    return fShownKey() != 0 ? QList<qint64>{fShownKey()} : QList<qint64>();
}

void TForm_Clr_WeighbridgeDocument::pChangeState(int action)
{
    if (fEditing()) return;
    int changed = 0;
    for (qint64 key : fChosenKeys()) {
        // Each document in its own transaction; a refusal is told and the others go on.
        bool moved = false;
        const bool done = fInTransaction([&] { moved = fMoveState(key, action); });
        if (done && moved) ++changed;
    }
    pReadDocuments(fShownKey());
    if (changed > 0) pMsgInfo(WeightData::fStateMessage(WeightData::StateAction(action)));
}

void TForm_Clr_WeighbridgeDocument::AclFilterExecute()
{
    if (fEditing()) return;
    try {
        TForm_Main_Filter filter(this);
        pAddSearchItems(filter);
        if (filter.exec() != QDialog::Accepted) return;
        pApplySearch(filter.fSQLTerm());
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Clr_WeighbridgeDocument::pApplySearch(const FilterClause &clause)
{
    vSearch.clear();
    vSearchValues.clear();
    if (!clause.isEmpty()) {
        vSearch = fSearchSql().arg(clause.sql.trimmed());
        vSearchValues << Session.CompanyCode << Session.FiscalYearStart;
        vSearchValues += clause.values;
    }
    pReadDocuments(fShownKey());
}

bool TForm_Clr_WeighbridgeDocument::fAutomaticNumbering()
{
    return fClrWeighingNumberAutomatic();
}

void TForm_Clr_WeighbridgeDocument::pAppendRow()
{
    if (!fEditing()) return;
    vRows->checkBrowseMode();
    int next = 1;
    for (int row = 0; row < vRows->recordCount(); ++row)
        next = std::max(next, vRows->valueAt(row, QStringLiteral("Row")).toInt() + 1);
    vRows->append();
    vRows->setValue(QStringLiteral("Row"), next);
    pNewRowValues(*vRows);
    vRows->post();
    pManageLock();
}

void TForm_Clr_WeighbridgeDocument::pDeleteRow()
{
    if (!fEditing() || vRows->isEmpty()) return;
    vRows->deleteRecord();
    if (vRows->isEmpty()) pAppendRow();
    pManageLock();
}

bool TForm_Clr_WeighbridgeDocument::fHasItemRow(const QString &itemField) const
{
    for (int row = 0; row < vRows->recordCount(); ++row)
        if (vRows->valueAt(row, itemField).toInt() != 0) return true;
    return false;
}

QStringList TForm_Clr_WeighbridgeDocument::fPickWeighedItems(bool byName, bool specials)
{
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Clr_DefineObject"));
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeObject"), QStringLiteral("کد کالا"), QStringLiteral("95"),
                   QStringLiteral("Char"), QStringLiteral("edDigit"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی کالا"), QStringLiteral("95"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    list.ColumnAdd(QStringLiteral("NameObject"), QStringLiteral("عنوان کالا"), QStringLiteral("258"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    if (specials)
        list.ColumnAdd(QStringLiteral("DesObject"), QStringLiteral("ویژگی ها"), QStringLiteral("258"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.FormInit(QStringLiteral("Tbl_Clr_DefineObject"), QStringLiteral("لیست کالاها"),
                  fClrWeighedItemsCondition(), true, 0, 0, false);
    list.ConfigForm(specials ? 770 : 500);
    list.pSetFocusDefault(byName ? 2 : 0);
    QStringList codes;
    if (list.exec() != QDialog::Accepted) return codes;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        codes << list.ADO_MultiList->asString(QStringLiteral("CodeObject"));
    }
    return codes;
}

void TForm_Clr_WeighbridgeDocument::pFullDes(const QString &caption)
{
    TForm_Clr_FullDes form(this);
    if (!caption.isEmpty()) form.setWindowTitle(caption);
    form.pManageForm(vFullDes, fEditing(), 0, 0);
    if (form.exec() == QDialog::Accepted && fEditing()) vFullDes = form.fText();
}

void TForm_Clr_WeighbridgeDocument::pManageCommonLock()
{
    const bool editing = fEditing();
    AclInsert->setEnabled(editing);
    AclDel->setEnabled(editing);
    AclFullDes->setEnabled(editing || fShownKey() != 0);
    AclFilter->setEnabled(!editing);
    for (QAction *action : {AclConf, AclReConf, AclTerminate, AclReturn})
        action->setEnabled(!editing && vDocuments && !vDocuments->isEmpty());
    if (!editing) {
        // Confirmed and closed documents are neither edited nor deleted.
        AclEdit->setEnabled(AclEdit->isEnabled() && fShownKey() != 0 && fShownState() < 4);
        AclDelete->setEnabled(AclDelete->isEnabled() && fShownKey() != 0 && fShownState() < 4);
    }
}

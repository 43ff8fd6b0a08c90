#include "common/Unit_Buy_DocumentMoein.h"

#include "common/Unit_Buy_DocumentWindow.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "posting/Unit_Clr_AccountMaps.h"
#include "session/Unit_Main_CheckGrid.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using TradeWidgets::fEdit;
using TradeWidgets::fLabel;

namespace {
void AclDocumentMoeinExecute(
    TBuy_DocumentWindow *window, const BuyMoeinCalls &calls,
    const std::function<TForm_Buy_DocumentMoein *(TBuy_DocumentWindow *)> &makeWindow)
{
    if (window->fEditing()) return;
    const int current = window->ADO_HeadDocument.isEmpty()
                            ? 0
                            : window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    if (current == 0 || fAccessDenied(QStringLiteral(" معین گذاری"), calls.right, current)) return;
    if (window->vTag != 1) {
        // The list page: the marked documents, else the current one.
        QList<int> recNos;
        for (const QString &key : window->MyDBGrid_ListDocument->fChosenValues(QStringLiteral("RecNo")))
            recNos << key.toInt();
        pAssignDocumentMoein(calls, recNos);
        window->CADO_HeadDocument();
        return;
    }
    {
        std::unique_ptr<TForm_Buy_DocumentMoein> moein(makeWindow(window));
        moein->setProperty("Tag", 1);
        fShowFormModal(*moein);
    }
    window->AclSearchExecute();
}

} // namespace

void pAssignDocumentMoein(const BuyMoeinCalls &calls, const QList<int> &recNos)
{
    if (recNos.isEmpty() || fMsgYesNo(QStringLiteral("آیا معین گذاری اتوماتیک اعمال شود؟")) != mrYes) return;
    QStringList refusals;
    try {
        for (const QVariantMap &row : calls.assign(recNos))
            if (!row.value(QStringLiteral("Refusal")).toString().isEmpty())
                refusals << row.value(QStringLiteral("Refusal")).toString();
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return;
    }
    if (refusals.size() == recNos.size()) {
        pMsgError(refusals.first());
        return;
    }
    pMsgInfo(QStringLiteral("معین گذاری اتوماتیک انجام شد"));
}

void pAttachDocumentMoein(TBuy_DocumentWindow *window, QAction *moein, BuyMoeinCalls calls,
                          std::function<TForm_Buy_DocumentMoein *(TBuy_DocumentWindow *)> makeWindow)
{
    if (!makeWindow)
        makeWindow = [calls](TBuy_DocumentWindow *owner) {
            return new TForm_Buy_DocumentMoein(owner, calls);
        };
    QObject::connect(moein, &QAction::triggered, window,
                     [window, calls, makeWindow] { AclDocumentMoeinExecute(window, calls, makeWindow); });
    const auto manage = [window, moein] {
        moein->setEnabled(!window->fEditing() && !window->ADO_HeadDocument.isEmpty());
    };
    QObject::connect(&window->ADO_HeadDocument, &DataSet::currentChanged, moein, manage);
    QObject::connect(window->AclOk, &QAction::enabledChanged, moein, manage);
    manage();
}

TForm_Buy_DocumentMoein::TForm_Buy_DocumentMoein(TBuy_DocumentWindow *owner, BuyMoeinCalls calls)
    : TFormBase(owner), vOwner(owner), vCalls(std::move(calls))
{
    setObjectName(QStringLiteral("Form_Buy_DocumentMoein"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("معين گذاري اسناد (%1)").arg(owner->windowTitle()));

    const auto shown = [this](const char *name) {
        QLabel *label = fLabel(QString(), this, name);
        label->setStyleSheet(QStringLiteral("color: blue"));
        return label;
    };
    auto *head = new QGroupBox(QStringLiteral("مشخصات سند "), this);
    auto *headGrid = new QGridLayout(head);
    Label_DocumentNo = shown("Label_DocumentNo");
    Label_DocumentDate = shown("Label_DocumentDate");
    Label_Formal = shown("Label_Formal");
    Label_CostCenter = shown("Label_CostCenter");
    Label_Project = shown("Label_Project");
    Label_State = shown("Label_State");
    const QList<std::pair<QString, QLabel *>> cells{{QStringLiteral("شماره سند :"), Label_DocumentNo},
                                                    {QStringLiteral("تاريخ سند :"), Label_DocumentDate},
                                                    {QStringLiteral("وضعيت :"), Label_State},
                                                    {owner->Label_NameFormal->text(), Label_Formal},
                                                    {QStringLiteral("مرکز هزينه :"), Label_CostCenter},
                                                    {QStringLiteral("پروژه :"), Label_Project}};
    for (int i = 0; i < cells.size(); ++i) {
        QLabel *caption = fLabel(cells[i].first, head);
        headGrid->addWidget(caption, i / 3, (i % 3) * 2);
        headGrid->addWidget(cells[i].second, i / 3, (i % 3) * 2 + 1);
        // The header's accounts show where the document window shows them.
        QWidget *counterpart = i == 3   ? static_cast<QWidget *>(owner->MyEdit_CodeFormal)
                               : i == 4 ? static_cast<QWidget *>(owner->MyEdit_CodeCostCenter)
                               : i == 5 ? static_cast<QWidget *>(owner->MyEdit_CodeProject)
                                        : nullptr;
        if (counterpart && counterpart->isHidden()) {
            caption->hide();
            cells[i].second->hide();
        }
    }

    AclEdit->setText(QStringLiteral("ويرايش"));
    AclOk->setText(QStringLiteral("تاييد"));
    AclUndo->setText(QStringLiteral("لغو"));
    AclAutomatic =
        fAddAction("AclAutomatic", QStringLiteral("معين گذاري اتوماتيک"), [this] { AclAutomaticExecute(); });
    AclAutomatic->setToolTip(QStringLiteral("معين گذاري اتوماتيک"));
    AclFirst = fAddAction("AclFirst", QStringLiteral("سطر اول"), [this] { pMoveDocument(0); });
    AclBack = fAddAction("AclBack", QStringLiteral("سطر قبل"), [this] { pMoveDocument(-1); });
    AclNext = fAddAction("AclNext", QStringLiteral("سطر بعد"), [this] { pMoveDocument(1); });
    AclLast = fAddAction("AclLast", QStringLiteral("سطر آخر"), [this] { pMoveDocument(2); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclEdit, AclOk, AclUndo, AclAutomatic, AclFirst, AclBack, AclNext, AclLast, AclExit});

    ADO_Exportation = new DataSet(this);
    ADO_Exportation->setCachedUpdates(true);
    MyDBGrid_Exportation = fListGrid(ADO_Exportation,
                                     {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                      {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                                      {QStringLiteral("Rate"), QStringLiteral("نرخ با اصلاحات")},
                                      {QStringLiteral("Tot"), QStringLiteral("مبلغ با اصلاحات")},
                                      {QStringLiteral("CodeFormal"), QStringLiteral("طرف مقابل")},
                                      {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                                      {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز هزينه")},
                                      {QStringLiteral("CodeProject"), QStringLiteral("کد پروژه")},
                                      {QStringLiteral("Des"), QStringLiteral("توضيحات")}},
                                     this);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));

    // The current row's account and description, typed or picked while editing.
    auto *entry = new QHBoxLayout;
    MyEdit_CodeMoein = fEdit("MyEdit_CodeMoein", this);
    MyEdit_CodeMoein->setMaxLength(30);
    auto *pick = new QToolButton(this);
    pick->setObjectName(QStringLiteral("Button_SelectMoein"));
    pick->setText(QStringLiteral("..."));
    MyEdit_Des = fEdit("MyEdit_Des", this);
    MyEdit_Des->setMaxLength(500);
    entry->addWidget(fLabel(QStringLiteral("کد معين :"), this));
    entry->addWidget(MyEdit_CodeMoein);
    entry->addWidget(pick);
    entry->addWidget(fLabel(QStringLiteral("توضيحات :"), this));
    entry->addWidget(MyEdit_Des, 1);
    addEditControls({MyEdit_CodeMoein, pick, MyEdit_Des});
    connect(pick, &QToolButton::clicked, this, [this] { AclSelectMoeinExecute(); });
    connect(MyEdit_CodeMoein, &QLineEdit::returnPressed, this,
            [this] { pTypedMoein(MyEdit_CodeMoein->text()); });
    // A code typed and left by Tab or a click is taken as Enter takes it, not dropped at the save.
    connect(MyEdit_CodeMoein, &QLineEdit::editingFinished, this, [this] {
        if (MyEdit_CodeMoein->isModified()) pTypedMoein(MyEdit_CodeMoein->text(), false);
    });
    connect(MyEdit_Des, &QLineEdit::editingFinished, this, [this] {
        if (!fEditing() || ADO_Exportation->isEmpty() ||
            ADO_Exportation->value(QStringLiteral("Des")).toString() == MyEdit_Des->text())
            return;
        ADO_Exportation->edit();
        ADO_Exportation->setValue(QStringLiteral("Des"), MyEdit_Des->text());
        ADO_Exportation->post();
    });

    // The names of the current row's accounts.
    auto *names = new QGroupBox(this);
    auto *namesGrid = new QGridLayout(names);
    Label_NameGroup = shown("Label_NameGroup");
    Label_NameTotal = shown("Label_NameTotal");
    Label_NameMoein = shown("Label_NameMoein");
    Label_NameFormal = shown("Label_NameFormal");
    Label_NameCostCenter = shown("Label_NameCostCenter");
    Label_NameProject = shown("Label_NameProject");
    const QList<std::pair<const char *, QLabel *>> captions{{"گروه :", Label_NameGroup},
                                                            {"کل :", Label_NameTotal},
                                                            {"معين :", Label_NameMoein},
                                                            {"تفصيلي :", Label_NameFormal},
                                                            {"مرکز مسئوليت :", Label_NameCostCenter},
                                                            {"پروژه :", Label_NameProject}};
    for (int i = 0; i < captions.size(); ++i) {
        namesGrid->addWidget(fLabel(QString::fromUtf8(captions[i].first), names), i / 3, (i % 3) * 2);
        namesGrid->addWidget(captions[i].second, i / 3, (i % 3) * 2 + 1);
    }
    connect(ADO_Exportation, &DataSet::currentChanged, this, [this] { pShowNames(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(head);
    layout->addWidget(MyDBGrid_Exportation, 1);
    layout->addLayout(entry);
    layout->addWidget(names);
    resize(1000, 600);
}

void TForm_Buy_DocumentMoein::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!ADO_Exportation->isOpen()) AclSearchExecute();
}

void TForm_Buy_DocumentMoein::AclSearchExecute()
{
    const DataSet &h = vOwner->ADO_HeadDocument;
    vRecNo = h.isEmpty() ? 0 : h.value(QStringLiteral("RecNo")).toInt();
    Label_DocumentNo->setText(vOwner->MyEdit_DocumentNo->text());
    Label_DocumentDate->setText(vOwner->MyEdit_DocumentDate->text());
    Label_Formal->setText(QStringLiteral("%1 %2")
                              .arg(vOwner->MyEdit_CodeFormal->text(), vOwner->MyEdit_NameFormal->text())
                              .trimmed());
    Label_CostCenter->setText(
        QStringLiteral("%1 %2")
            .arg(vOwner->MyEdit_CodeCostCenter->text(), vOwner->MyEdit_NameCostCenter->text())
            .trimmed());
    Label_Project->setText(QStringLiteral("%1 %2")
                               .arg(vOwner->MyEdit_CodeProject->text(), vOwner->MyEdit_NameProject->text())
                               .trimmed());
    Label_State->setText(vOwner->StaticText_DocumentState->text());
    // Read as the user, under the tables' row policies.
    ADO_Exportation->close();
    ADO_Exportation->setSql(vCalls.rowsSql, {Session.CompanyCode, vRecNo});
    vVersion = QVariant();
    try {
        if (vRecNo != 0) vVersion = fRecordVersion(vCalls.family, {QString::number(vRecNo)});
        ADO_Exportation->open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pBrowse(true);
    pShowNames();
}

void TForm_Buy_DocumentMoein::pBrowse(bool browse)
{
    pLock(browse);
    AclEdit->setEnabled(browse && vRecNo != 0 && ADO_Exportation->isOpen() && !ADO_Exportation->isEmpty());
    AclAutomatic->setEnabled(browse && vRecNo != 0);
    AclOk->setEnabled(!browse);
    AclUndo->setEnabled(!browse);
    MyEdit_CodeMoein->setReadOnly(browse);
    MyEdit_Des->setReadOnly(browse);
    const DataSet &list = vOwner->ADO_HeadDocument;
    const bool moves = browse && !list.isEmpty();
    AclFirst->setEnabled(moves && list.recNo() > 1);
    AclBack->setEnabled(moves && list.recNo() > 1);
    AclNext->setEnabled(moves && list.recNo() < list.recordCount());
    AclLast->setEnabled(moves && list.recNo() < list.recordCount());
}

void TForm_Buy_DocumentMoein::pMoveDocument(int to)
{
    if (fEditing()) return;
    DataSet &list = vOwner->ADO_HeadDocument;
    if (list.isEmpty()) return;
    if (to == 0)
        list.first();
    else if (to == -1)
        list.prior();
    else if (to == 1)
        list.next();
    else
        list.last();
    vOwner->AclSearchExecute();
    AclSearchExecute();
}

void TForm_Buy_DocumentMoein::pShowNames()
{
    const bool empty = !ADO_Exportation->isOpen() || ADO_Exportation->isEmpty();
    const auto value = [&](const char *field) {
        return empty ? QString() : ADO_Exportation->value(QLatin1String(field)).toString().trimmed();
    };
    const QString code = value("CodeMoein");
    MyEdit_CodeMoein->setText(code);
    MyEdit_Des->setText(value("Des"));
    const BuyAccountNames names =
        fBuyAccountNames(code, value("CodeFormal"), value("CodeCostCenter"), value("CodeProject"));
    Label_NameGroup->setText(names.group);
    Label_NameTotal->setText(names.total);
    Label_NameMoein->setText(names.moein);
    Label_NameFormal->setText(names.formal);
    Label_NameCostCenter->setText(names.costCenter);
    Label_NameProject->setText(names.project);
}

void TForm_Buy_DocumentMoein::AclEditExecute()
{
    if (vRecNo == 0 || ADO_Exportation->isEmpty()) return;
    if (fAccessDenied(QStringLiteral(" معین گذاری"), vCalls.right, vRecNo)) return;
    if (vOwner->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt() == 5) {
        pMsgError(QStringLiteral("به علت صدور سند حسابداری امکان تغییر معین ها وجود ندارد."));
        return;
    }
    pBrowse(false);
    MyEdit_CodeMoein->setFocus();
}

void TForm_Buy_DocumentMoein::pSetMoein(int recNo, const QString &code)
{
    if (ADO_Exportation->isEmpty()) return;
    ADO_Exportation->edit();
    ADO_Exportation->setValue(QStringLiteral("RNMoein"), recNo != 0 ? QVariant(recNo) : QVariant());
    ADO_Exportation->setValue(QStringLiteral("CodeMoein"), recNo != 0 ? QVariant(code) : QVariant());
    ADO_Exportation->post();
    pShowNames();
}

void TForm_Buy_DocumentMoein::pTypedMoein(const QString &code, bool advance)
{
    if (!fEditing()) return;
    MyEdit_CodeMoein->setModified(false);
    int recNo = 0;
    QString found;
    try {
        const BuyMoeinFound moein = fBuyMoeinByCode(code.trimmed());
        recNo = moein.recNo;
        found = moein.code;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    // A code that names no account is said, the row keeping the account it had.
    if (recNo == 0 && !code.trimmed().isEmpty()) {
        pMsgError(QStringLiteral("معین با کد %1 یافت نشد.").arg(code.trimmed()));
        return;
    }
    pSetMoein(recNo, found);
    // On to the next row's account.
    if (advance && recNo != 0 && ADO_Exportation->recNo() < ADO_Exportation->recordCount())
        ADO_Exportation->next();
}

void TForm_Buy_DocumentMoein::AclSelectMoeinExecute()
{
    if (!fEditing() || ADO_Exportation->isEmpty()) return;
    const std::optional<ChosenMoein> moein = fPickMoein(this);
    if (!moein || moein->RecNo == 0) return;
    pSetMoein(moein->RecNo, moein->Code);
}

void TForm_Buy_DocumentMoein::AclOkExecute()
{
    if (!fEditing()) return;
    QList<QVariantMap> rows;
    for (int r = 0; r < ADO_Exportation->recordCount(); ++r)
        rows.append(
            {{QStringLiteral("DRecNo"), ADO_Exportation->valueAt(r, QStringLiteral("DRecNo"))},
             {QStringLiteral("RNMoein"), ADO_Exportation->valueAt(r, QStringLiteral("RNMoein")).toInt()},
             {QStringLiteral("AccDes"), ADO_Exportation->valueAt(r, QStringLiteral("Des"))}});
    try {
        vCalls.save(vRecNo, rows, vVersion);
    } catch (const SqlError &error) {
        // Told; still editing with what was typed.
        pMsgError(error.text);
        return;
    }
    AclSearchExecute();
    if (isVisible()) pBalloonStatus(1);
}

void TForm_Buy_DocumentMoein::AclUndoExecute()
{
    AclSearchExecute();
}

void TForm_Buy_DocumentMoein::AclAutomaticExecute()
{
    if (vRecNo == 0 || fEditing()) return;
    if (fAccessDenied(QStringLiteral(" معین گذاری"), vCalls.right, vRecNo)) return;
    pAssignDocumentMoein(vCalls, {vRecNo});
    if (property("Tag").toInt() == 1) AclSearchExecute();
}

#include "requests/Unit_Clr_RqstDocument.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "documents/Unit_Clr_FullDes.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_OrderBuyData.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Clr_RqstDocument::TForm_Clr_RqstDocument(QWidget *parent) : TDocumentFormBase(parent)
{
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    vEntryPage = new QWidget(PageControl);
    vEntryPage->setObjectName(QStringLiteral("TabSheet_Detail"));
    vListPage = new QWidget(PageControl);
    vListPage->setObjectName(QStringLiteral("TabSheet_Head"));
    PageControl->addTab(vEntryPage, QStringLiteral("صدور سند"));
    PageControl->addTab(vListPage, QStringLiteral("ليست اسناد"));
    MyDBGrid_ListHead = new TMyDBGrid(vListPage);
    MyDBGrid_ListHead->setObjectName(QStringLiteral("MyDBGrid_ListHead"));
    MyDBGrid_ListHead->SetReadOnly(true);
}

void TForm_Clr_RqstDocument::pCreateLinesGrid()
{
    MyDBGrid_Exportation = new TMyDBGrid(vEntryPage);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
}

void TForm_Clr_RqstDocument::pMoveOnEnter()
{
    vMoveOnEnter = true;
    MyDBGrid_Exportation->installEventFilter(this);
}

TMyEdit *TForm_Clr_RqstDocument::fRqstEdit(const char *name, QWidget *parent, bool readOnly)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (readOnly) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    return edit;
}

void TForm_Clr_RqstDocument::pAddColumns(TMyDBGrid *grid, Columns columns)
{
    for (const auto &[field, title] : columns) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(title);
    }
}

void TForm_Clr_RqstDocument::pAddOrderLineColumns()
{
    const int first = MyDBGrid_Exportation->Columns().Count();
    pAddColumns(MyDBGrid_Exportation, {{"NameScruple", QStringLiteral("واحد سنجش")},
                                       {"RqstQty", QStringLiteral("مقدار درخواست")},
                                       {"CodeCostCenter", QStringLiteral("مرکز هزينه")},
                                       {"CodeProject", QStringLiteral("فعالیت")},
                                       {"Qty", QStringLiteral("مقدار تاييد")},
                                       {"Des", QStringLiteral("توضيحات")}});
    MyDBGrid_Exportation->Columns().Items(first + 1)->SetUseSaparator(true);
    MyDBGrid_Exportation->Columns().Items(first + 4)->SetUseSaparator(true);
}

void TForm_Clr_RqstDocument::pAddOrderListColumns(bool title)
{
    MyDBGrid_ListHead->SetOptions(MyDBGrid_ListHead->Options() | dgMultiSelect);
    pAddColumns(MyDBGrid_ListHead,
                {{"DocumentNo", QStringLiteral("شماره")}, {"DocumentDate", QStringLiteral("تاريخ")}});
    if (title) pAddColumns(MyDBGrid_ListHead, {{"Title", QStringLiteral("عنوان درخواست")}});
    pAddColumns(MyDBGrid_ListHead, {{"ConfDate", QStringLiteral("تاريخ تاييد")},
                                    {"Status", QStringLiteral("وضعيت")},
                                    {"CodeFormal", QStringLiteral("کد درخواست کننده")},
                                    {"NameFormal", QStringLiteral("نام درخواست کننده")},
                                    {"CodeCostCenter", QStringLiteral("کد مرکز مسئوليت")},
                                    {"NameCostCenter", QStringLiteral("عنوان مرکز مسئوليت")},
                                    {"CodeProject", QStringLiteral("کد پروژه")},
                                    {"NameProject", QStringLiteral("عنوان پروژه")},
                                    {"Issuant", QStringLiteral("صادر کننده")},
                                    {"Seconder", QStringLiteral("تاييد کننده")},
                                    {"Adverts", QStringLiteral("شماره درخواست")}});
}

QString TForm_Clr_RqstDocument::fDocumentStateName(int state)
{
    return QStringList{QString(), QStringLiteral("موقت"), QStringLiteral("تایید"), QStringLiteral("ابطال"),
                       QStringLiteral("اختتام")}
        .value(state);
}

QString TForm_Clr_RqstDocument::fLineStateName(int state)
{
    return QStringList{QString(), QStringLiteral("موقت"), QStringLiteral("تاييد"), QStringLiteral("ابطال"),
                       QStringLiteral("اختتام")}
        .value(state);
}

void TForm_Clr_RqstDocument::pAddLineActions(const QString &listCaption, const QKeySequence &insertKey,
                                             const QKeySequence &deleteKey)
{
    AclInsert = fAddAction(
        "AclInsert", QStringLiteral("درج در سطر آخر"), [this] { pInsertLine(); }, insertKey);
    AclDel = fAddAction(
        "AclDel", QStringLiteral("حذف سطر جاري"), [this] { pDeleteRow(); }, deleteKey);
    AclShowList = fAddAction(
        "AclShowList", listCaption, [this] { pShowList(); }, Qt::Key_F7);
}

void TForm_Clr_RqstDocument::pAddPrintActions(const QString &previewCaption, const QString &setupCaption)
{
    AclPrinting->setText(QStringLiteral("چاپ"));
    AclPrintPreview = fAddAction(
        "AclPrintPreview", previewCaption, [this] { pPrint(2); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", setupCaption, [this] { pPrint(3); });
}

void TForm_Clr_RqstDocument::pLayOut(std::initializer_list<QToolBar *> bars)
{
    auto *layout = new QVBoxLayout(this);
    for (QToolBar *bar : bars)
        layout->addWidget(bar);
    layout->addWidget(PageControl);
}

void TForm_Clr_RqstDocument::pSetMode(bool issuing, int newRight, int editRight, int deleteRight,
                                      int confirmRight, const QString &confirmCaption)
{
    vRequest = issuing;
    if (issuing) {
        pSetRight(Verb::New, newRight, QStringLiteral("ايجاد"));
        pSetRight(Verb::Edit, editRight, QStringLiteral("ويرايش"));
        pSetRight(Verb::Delete, deleteRight, QStringLiteral("حذف"));
    } else {
        pSetRight(Verb::Edit, confirmRight, confirmCaption);
    }
    for (QAction *action : {AclNew, AclDelete, AclInsert, AclDel})
        action->setVisible(issuing);
}

QHBoxLayout *TForm_Clr_RqstDocument::fStateBoxes()
{
    CheckBox_Temp = new QCheckBox(QStringLiteral("موقت"), vListPage);
    CheckBox_Conf = new QCheckBox(QStringLiteral("تاييد"), vListPage);
    CheckBox_Cancel = new QCheckBox(QStringLiteral("ابطال"), vListPage);
    CheckBox_Close = new QCheckBox(QStringLiteral("اختتام"), vListPage);
    auto *states = new QHBoxLayout;
    for (QCheckBox *box : {CheckBox_Temp, CheckBox_Conf, CheckBox_Cancel, CheckBox_Close}) {
        states->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!fEditing()) pReload(vRecNo);
        });
    }
    states->addStretch();
    return states;
}

QList<int> TForm_Clr_RqstDocument::fTickedStates() const
{
    QList<int> states;
    const std::pair<QCheckBox *, int> boxes[] = {
        {CheckBox_Temp, 1}, {CheckBox_Conf, 2}, {CheckBox_Cancel, 3}, {CheckBox_Close, 4}};
    for (const auto &[box, state] : boxes)
        if (box->isChecked()) states << state;
    return states;
}

void TForm_Clr_RqstDocument::pTickOpeningStates()
{
    const QSignalBlocker b1(CheckBox_Temp), b2(CheckBox_Conf), b3(CheckBox_Cancel), b4(CheckBox_Close);
    CheckBox_Temp->setChecked(true);
    CheckBox_Conf->setChecked(vRequest);
    CheckBox_Cancel->setChecked(vRequest);
    CheckBox_Close->setChecked(false);
}

void TForm_Clr_RqstDocument::pBindDocument(std::initializer_list<QWidget *> editControls,
                                           std::initializer_list<QWidget *> browseControls)
{
    connect(&ADO_Exportation, &DataSet::currentChanged, this, [this] { pLineChanged(); });
    connect(MyDBGrid_Exportation->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                pCellEdited(MyDBGrid_Exportation->SelectedIndex(),
                            hint == QAbstractItemDelegate::SubmitModelCache);
            });
    connect(MyDBGrid_Exportation, &TMyDBGrid::OnEditButtonClick, this, [this] { pShowList(); });
    addEditControls(editControls);
    addBrowseControls(browseControls);
    vKeyFields = QStringList{QStringLiteral("RecNo")};
    setDocument(&ADO_Head, &ADO_Exportation, MyDBGrid_Exportation, QStringLiteral("RecNo"), QString());
    MyDBGrid_ListHead->SetDataSource(&ADO_Head);
    connect(AclOk, &QAction::enabledChanged, this, [this](bool) { pManageLock(); });
    connect(&ADO_Head, &DataSet::currentChanged, this, [this] { pManageLock(); });
}

void TForm_Clr_RqstDocument::pReload(int recNo)
{
    pReadHeaders();
    if (recNo == 0 || !ADO_Head.locate({QStringLiteral("RecNo")}, {recNo})) ADO_Head.last();
    AclSearchExecute();
}

bool TForm_Clr_RqstDocument::fOpenHeaders(QString sql, QVariantList values, const QString &filterSql,
                                          const QString &order)
{
    if (!vFilterSql.isEmpty()) {
        sql += filterSql.arg(vFilterSql);
        values += vFilterValues;
    }
    try {
        ADO_Head.close();
        ADO_Head.setSql(sql + fClrRqstOrderBy(order), values);
        ADO_Head.open();
        return true;
    } catch (const SqlError &error) {
        ADO_Head.close();
        pMsgSqlError(error);
        return false;
    }
}

bool TForm_Clr_RqstDocument::fRunFilter(const std::function<void(TForm_Main_Filter &)> &items)
{
    if (fEditing()) return false;
    try {
        TForm_Main_Filter filter(this);
        items(filter);
        if (filter.exec() != QDialog::Accepted) return false;
        const FilterClause clause = filter.fSQLTerm();
        vFilterSql = clause.isEmpty() ? QString() : clause.sql.trimmed();
        vFilterValues = clause.values;
        return true;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
}

void TForm_Clr_RqstDocument::pOrderFilter(const QString &captions, const QString &field,
                                          const QString &caption, const QString &table, const QString &fields)
{
    if (!fRunFilter([&](TForm_Main_Filter &filter) {
            filter.pAddItemInt(QStringLiteral("h.DocumentNo"), QStringLiteral("شماره درخواست"));
            filter.pAddItemDate(QStringLiteral("h.DocumentDate"), QStringLiteral("تاریخ درخواست"));
            filter.pAddItemDate(QStringLiteral("h.NeedDate"), QStringLiteral("تاریخ نیاز"));
            filter.pAddItemDate(QStringLiteral("h.ConfDate"), QStringLiteral("تاریخ تایید"));
            filter.pAddItemCheck(QStringLiteral("h.IndexStatus"), QStringLiteral("وضعیت"),
                                 QStringLiteral("موقت,تایید,ابطال ,اختتام"), QStringLiteral("1,2,3,4"));
            filter.pAddItemDBGrid(QStringLiteral("h.RefFormal"), QStringLiteral("درخواست کننده"),
                                  QStringLiteral("View_Acc_ListFormal"), fClrRequestersCondition(),
                                  QStringLiteral("RecNo,CodeFormal,NameFormal"), captions,
                                  QStringLiteral("0,80,200"));
            filter.pAddItemDBGrid(QStringLiteral("d.DRefCostCenter"), QStringLiteral("مراکز مسئولیت"),
                                  QStringLiteral("Tbl_Acc_DefineCostCenter"), QString(),
                                  QStringLiteral("RecNo,CodeCostCenter,NameCostCenter"), captions,
                                  QStringLiteral("0,80,200"));
            filter.pAddItemDBGrid(QStringLiteral("d.DRefProject"), QStringLiteral("قرارداد / فعالیت"),
                                  QStringLiteral("Tbl_Acc_DefineProject"), QString(),
                                  QStringLiteral("RecNo,CodeProject,NameProject"), captions,
                                  QStringLiteral("0,80,200"));
            filter.pAddItemDBGrid(field, caption, table, QString(), fields, captions,
                                  QStringLiteral("0,80,200"));
        }))
        return;
    pReload(vRecNo);
}

void TForm_Clr_RqstDocument::pExportTo(const QString &documentTitle)
{
    RqstPickers::pExport(this, PageControl, &ADO_Head, MyDBGrid_ListHead, &ADO_Exportation,
                         MyDBGrid_Exportation, documentTitle);
}

bool TForm_Clr_RqstDocument::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a cell that is not being edited moves on as it does after an edit.
    if (vMoveOnEnter && watched == MyDBGrid_Exportation && event->type() == QEvent::KeyPress && fEditing() &&
        MyDBGrid_Exportation->hasFocus()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ADO_Exportation.checkBrowseMode();
            pEnterOnGrid();
            return true;
        }
    }
    return TDocumentFormBase::eventFilter(watched, event);
}

void TForm_Clr_RqstDocument::pJumpNextColumn()
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    if (RqstPickers::fNextEditableColumn(MyDBGrid_Exportation)) return;
    if (ADO_Exportation.recNo() < ADO_Exportation.recordCount()) {
        ADO_Exportation.next();
        MyDBGrid_Exportation->SetSelectedIndex(fNextLineColumn());
        return;
    }
    pAfterLastLine();
}

void TForm_Clr_RqstDocument::pDeleteRow()
{
    if (!fEditing() || !vRequest || ADO_Exportation.isEmpty()) return;
    RqstPickers::pDeleteRow(ADO_Exportation);
    // The last line gone while editing: a blank one takes its place.
    if (ADO_Exportation.isEmpty()) pAppendRow();
}

bool TForm_Clr_RqstDocument::fAppendLine()
{
    if (!fEditing() || !vRequest) return false;
    ADO_Exportation.checkBrowseMode();
    const int next = RqstPickers::fNextRow(ADO_Exportation);
    ADO_Exportation.append();
    ADO_Exportation.setValue(QStringLiteral("Row"), next);
    return true;
}

bool TForm_Clr_RqstDocument::fPickLineUnit()
{
    const auto unit = RqstPickers::fPickUnit(this, ADO_Exportation.value(QStringLiteral("RNObject")).toInt());
    if (!unit) return false;
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("RNScruple"), unit->recNo);
    ADO_Exportation.setValue(QStringLiteral("NameScruple"), unit->name);
    ADO_Exportation.post();
    return true;
}

TForm_Clr_RqstDocument::LineFacts TForm_Clr_RqstDocument::fLineFacts() const
{
    LineFacts facts;
    facts.editing = fEditing();
    facts.open = ADO_Exportation.isOpen() && !ADO_Exportation.isEmpty();
    facts.named = facts.open && !ADO_Exportation.asString(QStringLiteral("NameObject")).isEmpty();
    facts.noBase = !facts.open || ADO_Exportation.value(QStringLiteral("RecNoAdvert")).toInt() == 0;
    facts.confirmed = facts.open && ADO_Exportation.value(QStringLiteral("DIndexStatus")).toInt() == 2;
    return facts;
}

QList<QVariantMap> TForm_Clr_RqstDocument::fLineValues(const QStringList &fields) const
{
    QList<QVariantMap> lines;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row) {
        QVariantMap line;
        for (const QString &field : fields)
            line.insert(field, ADO_Exportation.valueAt(row, field));
        if (line.value(QStringLiteral("DRecNo")).isNull()) line.insert(QStringLiteral("DRecNo"), 0);
        lines << line;
    }
    return lines;
}

void TForm_Clr_RqstDocument::pSaveThrough(const std::function<void()> &save)
{
    try {
        save();
    } catch (const CellarDocumentRefused &refused) {
        if (refused.Line > 0) throw LineRefused{refused.Line, refused.text};
        throw;
    }
    pSetSavedKey(vRecNo);
}

void TForm_Clr_RqstDocument::pEveryLine(const std::function<void()> &set)
{
    ADO_Exportation.checkBrowseMode();
    const int current = ADO_Exportation.recNo();
    for (int row = 1; row <= ADO_Exportation.recordCount(); ++row) {
        ADO_Exportation.setRecNo(row);
        ADO_Exportation.edit();
        set();
        ADO_Exportation.post();
    }
    if (current >= 1 && current <= ADO_Exportation.recordCount()) ADO_Exportation.setRecNo(current);
}

std::optional<int> TForm_Clr_RqstDocument::fPickLineState(const QString &caption)
{
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("Status"), caption, QStringLiteral("200"), QStringLiteral("Char"),
                   QStringLiteral("edNone"), QStringLiteral("50"));
    list.FormInit(OrderBuyData::fLineStatesSql(), QStringLiteral("وضعیت درخواست خرید کالا"), QString(), false,
                  0, 0, false, true);
    list.ConfigForm(250);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return std::nullopt;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
}

void TForm_Clr_RqstDocument::pLineCentreEdited(bool centre)
{
    const QString code =
        ADO_Exportation.asString(centre ? QStringLiteral("CodeCostCenter") : QStringLiteral("CodeProject"));
    const RqstPickers::Found found = centre ? RqstPickers::fCostCenter(code) : RqstPickers::fProject(code);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(centre ? QStringLiteral("DRefCostCenter") : QStringLiteral("DRefProject"),
                             found.recNo == 0 ? QVariant() : QVariant(found.recNo));
    ADO_Exportation.setValue(centre ? QStringLiteral("NameCostCenter") : QStringLiteral("NameProject"),
                             found.name);
    ADO_Exportation.post();
}

bool TForm_Clr_RqstDocument::fPickLineCentre(bool centre)
{
    const QString code = centre ? RqstPickers::fPickCostCenter(this) : RqstPickers::fPickProject(this);
    if (code.isEmpty()) return false;
    ADO_Exportation.edit();
    ADO_Exportation.setValue(centre ? QStringLiteral("CodeCostCenter") : QStringLiteral("CodeProject"), code);
    ADO_Exportation.post();
    return true;
}

void TForm_Clr_RqstDocument::pPutLineCentre(bool centre, const QVariant &key, const QString &code,
                                            const QString &name)
{
    ADO_Exportation.setValue(centre ? QStringLiteral("DRefCostCenter") : QStringLiteral("DRefProject"), key);
    ADO_Exportation.setValue(centre ? QStringLiteral("CodeCostCenter") : QStringLiteral("CodeProject"), code);
    ADO_Exportation.setValue(centre ? QStringLiteral("NameCostCenter") : QStringLiteral("NameProject"), name);
}

QString TForm_Clr_RqstDocument::fQuantityText(const QVariant &value, bool keepText)
{
    QString text = value.toString().remove(u',');
    if (keepText) text = text.trimmed();
    if (text.isEmpty()) return {};
    const std::optional<Money> number = Money::fromText(text);
    if (!number && keepText) return text;
    return fFormatNumber(number.value_or(Money()));
}

void TForm_Clr_RqstDocument::pFormatQuantity(const QString &field, bool keepText)
{
    ADO_Exportation.edit();
    ADO_Exportation.setValue(field, fQuantityText(ADO_Exportation.value(field), keepText));
    ADO_Exportation.post();
}

QList<int> TForm_Clr_RqstDocument::fPrintKeys(int current) const
{
    const QList<int> selected = MyDBGrid_ListHead->SelectedRows();
    if (selected.size() < 2) return {current};
    QList<int> keys;
    for (int row : selected)
        keys << ADO_Head.valueAt(row, QStringLiteral("RecNo")).toInt();
    return keys;
}

void TForm_Clr_RqstDocument::pFullDes(QString &text, bool typed, const QString &title)
{
    TForm_Clr_FullDes form(this);
    if (!title.isEmpty()) form.setWindowTitle(title);
    form.pManageForm(text, typed, 0, 0);
    if (form.exec() == QDialog::Accepted && typed) text = form.fText();
}

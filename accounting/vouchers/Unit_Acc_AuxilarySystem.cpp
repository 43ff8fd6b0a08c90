#include "vouchers/Unit_Acc_AuxilarySystem.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "vouchers/Unit_Acc_AuxilarySystemData.h"
#include "vouchers/Unit_Acc_Document.h"
#include "vouchers/Unit_Acc_ShowDocument.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QXmlStreamReader>

namespace {
const QString Invalid = QStringLiteral("فایل صحیح نیست");
const QString Taken = QStringLiteral("فایل قبلا اضافه شده");
constexpr qint64 MaxFileSize = 64 * 1024 * 1024; // far above any delivery; a larger file is refused unread
constexpr int IdLength = 14;

// The texts of every "records" element, in document order; false for anything but plain well-formed XML.
bool fRecords(const QString &xml, QList<QStringList> &records)
{
    QXmlStreamReader reader(xml);
    int depth = 0;
    QString pending;
    const auto flush = [&] {
        const QString text = pending.trimmed();
        if (depth > 0 && !text.isEmpty()) records.last().append(text);
        pending.clear();
    };
    const auto isRecords = [&] {
        return reader.name().compare(QLatin1String("records"), Qt::CaseInsensitive) == 0;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:             // no declarations, so no entity is ever expanded
        case QXmlStreamReader::EntityReference: // an entity nothing declares
            return false;
        case QXmlStreamReader::StartElement:
            flush();
            if (isRecords() && depth++ == 0) records.append(QStringList());
            break;
        case QXmlStreamReader::EndElement:
            flush();
            if (isRecords()) --depth;
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                flush();
            else
                pending += reader.text();
            break;
        default:
            flush();
        }
    }
    return !reader.hasError() && !records.isEmpty();
}

QString fCode(const QString &value)
{
    return value == QLatin1String("0") ? QString() : value;
}
} // namespace

bool fReadTsz(const QByteArray &bytes, TszFile &file)
{
    qsizetype start = 0;
    bool bigEndian = false;
    if (bytes.size() >= 2) {
        const auto b0 = uchar(bytes[0]), b1 = uchar(bytes[1]);
        if (b0 == 0xFF && b1 == 0xFE)
            start = 2;
        else if (b0 == 0xFE && b1 == 0xFF)
            start = 2, bigEndian = true;
    }
    QString text;
    text.reserve((bytes.size() - start) / 2);
    for (qsizetype i = start; i + 1 < bytes.size(); i += 2) {
        const auto lo = uchar(bytes[bigEndian ? i + 1 : i]), hi = uchar(bytes[bigEndian ? i : i + 1]);
        const char16_t unit = char16_t(hi << 8 | lo);
        if (unit == 0) break;
        text.append(QChar(unit));
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    if (text.size() <= IdLength) return false;
    file.FileID = text.right(IdLength);
    const QString scrambled = text.left(text.size() - IdLength);
    const qsizetype evens = (scrambled.size() + 1) / 2;
    QString xml(scrambled.size(), QChar());
    for (qsizetype i = 0; i < scrambled.size(); ++i)
        xml[i] = scrambled[i % 2 == 0 ? i / 2 : evens + i / 2];

    QList<QStringList> records;
    if (!fRecords(xml, records)) return false;
    file.Lines.clear();
    QString key;
    int voucher = 0, row = 0;
    for (const QStringList &values : std::as_const(records)) {
        if (values.size() < 10 || !Money::fromText(values[8]).has_value() ||
            !Money::fromText(values[9]).has_value())
            return false;
        if (voucher == 0 || values[0] != key) ++voucher, row = 0, key = values[0];
        ImportLine l;
        l.SheetRow = int(file.Lines.size()) + 1;
        l.DocumentNo = QString::number(voucher);
        l.DocumentDate = values[1];
        l.Row = ++row;
        l.CodeMoein = fCode(values[3]);
        l.CodeFormal = fCode(values[4]);
        l.CodeCostCenter = fCode(values[5]);
        l.CodeProject = fCode(values[6]);
        l.Des = values[7];
        l.Debtor = values[8];
        l.Creditor = values[9];
        file.Lines.append(l);
    }
    return true;
}

QByteArray fWriteTsz(const QString &xml, const QString &fileId)
{
    QString text;
    for (qsizetype i = 0; i < xml.size(); i += 2)
        text.append(xml[i]);
    for (qsizetype i = 1; i < xml.size(); i += 2)
        text.append(xml[i]);
    text += fileId;
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : std::as_const(text))
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

QString fImportTsz(const QString &path, int species, int ledger)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > MaxFileSize) return Invalid;
    TszFile file;
    const bool valid = fReadTsz(f.readAll(), file);
    // A registered identity is refused before the content counts.
    if (!file.FileID.isEmpty() && fAccTszFileTaken(file.FileID)) return Taken;
    if (!valid) return Invalid;
    try {
        // The server refuses a wrong line as well; this names the fault of each one.
        pCheckImportLines(file.Lines);
        QStringList wrong;
        for (const ImportLine &l : std::as_const(file.Lines))
            if (l.Status != 0)
                wrong << QStringLiteral("سطر ") + QString::number(l.SheetRow) + QStringLiteral(": ") +
                             fImportStatusName(l.Status);
        if (!wrong.isEmpty()) return Invalid + QLatin1Char('\n') + wrong.join(QLatin1Char('\n'));
        QJsonArray lines;
        for (const ImportLine &l : std::as_const(file.Lines)) {
            QJsonObject o = fImportLineObject(l);
            o[QStringLiteral("Voucher")] = l.DocumentNo;
            lines.append(o);
        }
        pAccStageTszFile(file.FileID, lines, species, ledger);
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

const QStringList &TAcc_ReceivedLines::fCorrectable()
{
    static const QStringList fields{"CodeMoein", "CodeFormal", "CodeCostCenter", "CodeProject", "Des",
                                    "Debtor",    "Creditor",   "DateDetection",  "NoDetection"};
    return fields;
}

bool TAcc_ReceivedLines::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid()) return DataSet::setData(index, value, role);
    setRecNo(index.row() + 1);
    return fCorrect(fieldNames().value(index.column()), value);
}

bool TAcc_ReceivedLines::fCorrect(const QString &field, const QVariant &value)
{
    if (isEmpty() || vHeader == 0) return false;
    QString name;
    for (const QString &f : fCorrectable())
        if (f.compare(field, Qt::CaseInsensitive) == 0) name = f;
    if (name.isEmpty()) return false;
    const int row = this->value(QStringLiteral("Row")).toInt();
    QString text = value.toString().trimmed();
    if (name == QLatin1String("Debtor") || name == QLatin1String("Creditor")) text.remove(u',');
    try {
        pAccCorrectReceivedLine(vHeader, row, name, text);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    close();
    open();
    locate({QStringLiteral("Row")}, {row});
    Q_EMIT corrected();
    return true;
}

TForm_Acc_AuxilarySystem::TForm_Acc_AuxilarySystem(QWidget *parent)
    : TForm_Acc_AuxilarySystem(parent, AccountingLedger)
{
}

TForm_Acc_AuxilarySystem::TForm_Acc_AuxilarySystem(QWidget *parent, AuxiliaryLedger ledger)
    : TFormBase(parent), vLedger(ledger)
{
    setLayoutDirection(Qt::RightToLeft);
    const bool corrections = Session.VoucherFormMode == QLatin1String("1");
    vSpecies = Session.VoucherFormMode != QLatin1String("0") ? 200 : 0;
    setWindowTitle(corrections ? QStringLiteral("صدور سند اصلاحات طبقه بندی صورتهای مالی")
                               : QStringLiteral("انتقال سند از سيستم هاي جانبي"));
    pBrowseOnly();

    // The corrections (species 200) and the other vouchers are listed apart.
    CADO_HeadDocument.setSql(fAccReceivedVouchers(Typeofradio, vSpecies == 200, vLedger).sql);
    CADO_HeadDocument.setKeyFields({QStringLiteral("RecNo")});
    ADO_Lines.setSql(fAccReceivedLinesSql());
    ADO_Lines.setMasterSource(&CADO_HeadDocument, {QStringLiteral("Company"), QStringLiteral("RecNo")});

    MyDBGrid_ListHead = fListGrid(&CADO_HeadDocument,
                                  {{QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                   {QStringLiteral("AdvertNo"), QStringLiteral("شماره عطف")},
                                   {QStringLiteral("NameDocumentSpecies"), QStringLiteral("نوع سند")},
                                   {QStringLiteral("Tot"), QStringLiteral("جمع")},
                                   {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                   {QStringLiteral("NameArm"), QStringLiteral("شعبه")}},
                                  this);
    MyDBGrid_ListHead->setObjectName(QStringLiteral("MyDBGrid_ListHead"));
    MyDBGrid_ListHead->SetOptions(MyDBGrid_ListHead->Options() | dgMultiSelect);
    MyDBGrid_ListHead->Columns()[3]->SetUseSaparator(true);
    MyDBGrid_Lines = fListGrid(&ADO_Lines,
                               {{QStringLiteral("Row"), QStringLiteral("رديف")},
                                {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                                {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")},
                                {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز مسئوليت")},
                                {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                {QStringLiteral("Des"), QStringLiteral("توضيحات")},
                                {QStringLiteral("Debtor"), QStringLiteral("بدهکار")},
                                {QStringLiteral("Creditor"), QStringLiteral("بستانکار")},
                                {QStringLiteral("CodeValuta"), QStringLiteral("کد ارز")},
                                {QStringLiteral("CurEqualRate"), QStringLiteral("نرخ برابری ارز")},
                                {QStringLiteral("VDebtor"), QStringLiteral("بدهکار ارزی")},
                                {QStringLiteral("VCreditor"), QStringLiteral("بستانکار ارزی")},
                                {QStringLiteral("DateDetection"), QStringLiteral("تاریخ پیگیری")},
                                {QStringLiteral("NoDetection"), QStringLiteral("شماره پیگیری")},
                                {QStringLiteral("NameArm"), QStringLiteral("شعبه")}},
                               this);
    MyDBGrid_Lines->setObjectName(QStringLiteral("MyDBGrid_Lines"));
    for (int amount : {6, 7, 10, 11})
        MyDBGrid_Lines->Columns()[amount]->SetUseSaparator(true);

    QAction *tsz = fAddAction("ToolButton_ImportTSZ", QStringLiteral("دريافت اسناد از فايل تاروانل"),
                              [this] { AclImportTSZExecute(); });
    tsz->setToolTip(QStringLiteral("دريافت اسناد از فايل  XML تاروانل"));
    QAction *table = fAddAction("ToolButton_ImportTable", QStringLiteral("دریافت اسناد از جدول"),
                                [this] { ToolButton_ImportTableClick(); });
    ToolButton_ImportExcel = fAddAction("ToolButton_ImportExcel", QStringLiteral("درفايت اسناد از فايل اکسل"),
                                        [this] { ToolButton_ImportExcelClick(); });
    ToolButton_ImportExcel->setVisible(!fAccessDenied({}, 574));
    AclInterim = fAddAction(
        "AclInterim", QStringLiteral("صدور سند"), [this] { AclInterimExecute(); }, QKeySequence(Qt::Key_F2));
    ToolButton_Accounting = fAddAction("ToolButton_Accounting", QStringLiteral("نمايش سند"),
                                       [this] { ToolButton_AccountingClick(); });
    AclExportTo = fAddAction(
        "AclExportTo", QStringLiteral("ارسال سند"), [this] { AclExportToExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_E));
    AclExportTo->setToolTip(QStringLiteral("ارسال به اکسل"));
    for (QAction *a : {AclEdit, AclDelete, AclUndo, AclOk})
        a->setVisible(true);
    // The issue (F2) saves in the issuing state too; the base's save only marks that state.
    AclOk->setShortcut({});
    auto *tools = new QToolBar(this);
    tools->addActions({tsz, table, ToolButton_ImportExcel, AclEdit, AclInterim, AclUndo, AclDelete,
                       ToolButton_Accounting, AclExportTo, AclFirst, AclBack, AclNext, AclLast, AclExit});

    auto *modes = new QButtonGroup(this);
    auto *modeRow = new QHBoxLayout;
    RadioButton_Sender = new QRadioButton(QStringLiteral("دريافتي از سيستم جانبي "), this);
    RadioButton_Sodor = new QRadioButton(QStringLiteral("اسناد حسابداري"), this);
    RadioButton_del = new QRadioButton(QStringLiteral("حذف شده ها "), this);
    const std::pair<QRadioButton *, int> buttons[] = {
        {RadioButton_Sender, 3}, {RadioButton_Sodor, 2}, {RadioButton_del, 1}};
    for (const auto &[button, mode] : buttons) {
        modes->addButton(button);
        modeRow->addWidget(button);
        connect(button, &QRadioButton::clicked, this, [this, mode] { pSetMode(mode); });
    }
    BitBtn_Exportall = new QPushButton(QStringLiteral("صدور اسناد انتخابی"), this);
    BitBtn_DeleteAll = new QPushButton(QStringLiteral("حذف اسناد انتخابی"), this);
    connect(BitBtn_Exportall, &QPushButton::clicked, this,
            [this] { fAction(QStringLiteral("BitBtn_Exportall"))->trigger(); });
    connect(BitBtn_DeleteAll, &QPushButton::clicked, this,
            [this] { fAction(QStringLiteral("BitBtn_DeleteAll"))->trigger(); });
    fAddAction("BitBtn_Exportall", BitBtn_Exportall->text(), [this] { BitBtn_ExportallClick(); });
    fAddAction("BitBtn_DeleteAll", BitBtn_DeleteAll->text(), [this] { BitBtn_DeleteAllClick(); });
    modeRow->addStretch();
    modeRow->addWidget(BitBtn_Exportall);
    modeRow->addWidget(BitBtn_DeleteAll);

    // The entry tab: the received voucher in hand; its date and lines are as delivered.
    MyEdit_DocumentDate = new TMyEdit(this);
    MyEdit_DocumentDate->setObjectName(QStringLiteral("MyEdit_DocumentDate"));
    MyEdit_DocumentDate->setReadOnly(true);
    MyEdit_DocumentState = new TMyEdit(this);
    MyEdit_DocumentState->setReadOnly(true);
    Label_SumDebtor = new QLabel(this);
    Label_SumCreditor = new QLabel(this);
    Label_Remain = new QLabel(this);
    auto *entry = new QWidget(this);
    auto *header = new QHBoxLayout;
    Label_DocumentDate =
        new QLabel(corrections ? QStringLiteral("تاریخ سند شناور ") : QStringLiteral("تاريخ سند"), this);
    if (corrections) {
        QFont bold = Label_DocumentDate->font();
        bold.setBold(true);
        Label_DocumentDate->setFont(bold);
    }
    header->addWidget(Label_DocumentDate);
    header->addWidget(MyEdit_DocumentDate);
    header->addWidget(new QLabel(QStringLiteral("وضعيت"), this));
    header->addWidget(MyEdit_DocumentState);
    header->addStretch();
    auto *sums = new QHBoxLayout;
    for (const auto &[caption, label] :
         {std::pair{"جمع بدهکار", Label_SumDebtor}, std::pair{"جمع بستانکار", Label_SumCreditor},
          std::pair{"اختلاف", Label_Remain}}) {
        sums->addWidget(new QLabel(QString::fromUtf8(caption), this));
        sums->addWidget(label);
    }
    sums->addStretch();
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(header);
    entryLayout->addWidget(MyDBGrid_Lines, 1);
    entryLayout->addLayout(sums);
    auto *list = new QWidget(this);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->addLayout(modeRow);
    listLayout->addWidget(MyDBGrid_ListHead, 1);
    PageControl = new QTabWidget(this);
    PageControl->addTab(entry, QStringLiteral("صدور سند"));
    PageControl->addTab(list, QStringLiteral("ليست اسناد"));
    connect(MyDBGrid_ListHead, &QAbstractItemView::doubleClicked, this, [this] { pShowReceived(); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 0) AclFetchExecute();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(PageControl, 1);

    connect(&ADO_Lines, &TAcc_ReceivedLines::corrected, this, [this] { AclFetchExecute(); });
    setDataSet(&CADO_HeadDocument);
    RadioButton_Sender->setChecked(true);
    pSetMode(3);
    PageControl->setCurrentIndex(1);
    resize(1000, 620);
}

void TForm_Acc_AuxilarySystem::ShowForm()
{
    TForm_Acc_AuxilarySystem form(QApplication::activeWindow());
    fShowFormModal(form);
}

void TForm_Acc_AuxilarySystem::pSetMode(int mode)
{
    Typeofradio = mode;
    BitBtn_Exportall->setEnabled(mode == 3);
    BitBtn_DeleteAll->setEnabled(mode != 1);
    ToolButton_Accounting->setEnabled(mode == 2);
    pReopen();
}

void TForm_Acc_AuxilarySystem::pReopen()
{
    const SqlStatement vouchers = fAccReceivedVouchers(Typeofradio, vSpecies == 200, vLedger);
    CADO_HeadDocument.setSql(vouchers.sql, vouchers.values);
    pReOpenDataSet(CADO_HeadDocument, QStringLiteral("RecNo"));
    AclSearchExecute();
}

void TForm_Acc_AuxilarySystem::pShowReceived()
{
    if (CADO_HeadDocument.isEmpty()) return;
    PageControl->setCurrentIndex(0);
    AclSearchExecute();
}

void TForm_Acc_AuxilarySystem::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pLockReceived();
}

void TForm_Acc_AuxilarySystem::AclFetchExecute()
{
    MyEdit_DocumentDate->setText(CADO_HeadDocument.value(QStringLiteral("DocumentDate")).toString());
    MyEdit_DocumentState->setText(CADO_HeadDocument.value(QStringLiteral("DocumentState")).toString());
    const VoucherTotals t = fTotals();
    Label_SumDebtor->setText(fVoucherAmount(t.Debtor));
    Label_SumCreditor->setText(fVoucherAmount(t.Creditor));
    Label_Remain->setText(fVoucherAmount(t.Debtor - t.Creditor));
}

void TForm_Acc_AuxilarySystem::AclClearExecute()
{
    for (TMyEdit *e : {MyEdit_DocumentDate, MyEdit_DocumentState})
        e->clear();
    for (QLabel *l : {Label_SumDebtor, Label_SumCreditor, Label_Remain})
        l->clear();
}

VoucherTotals TForm_Acc_AuxilarySystem::fTotals() const
{
    VoucherTotals t;
    const auto money = [this](int row, const char *field) {
        return Money::fromText(ADO_Lines.valueAt(row, QLatin1String(field)).toString()).value_or(Money());
    };
    for (int row = 0; row < ADO_Lines.recordCount(); ++row) {
        t.Debtor += money(row, "Debtor");
        t.Creditor += money(row, "Creditor");
        t.VDebtor += money(row, "VDebtor");
        t.VCreditor += money(row, "VCreditor");
    }
    return t;
}

void TForm_Acc_AuxilarySystem::pLockReceived()
{
    const bool editing = fEditing();
    const bool any = !CADO_HeadDocument.isEmpty();
    AclEdit->setEnabled(!editing && any && Typeofradio == 3);
    AclInterim->setEnabled(any && Typeofradio != 2);
    AclDelete->setEnabled(!editing && any && Typeofradio != 1);
    PageControl->setTabEnabled(1, !editing);
    if (!editing) pLinesEditable(false);
}

void TForm_Acc_AuxilarySystem::AclEditExecute()
{
    if (CADO_HeadDocument.isEmpty() || Typeofradio != 3) return;
    if (fAccessDenied(QStringLiteral("ويرايش"), 456,
                      CADO_HeadDocument.value(QStringLiteral("RecNo")).toInt()))
        return;
    const int arm = CADO_HeadDocument.value(QStringLiteral("RNArm")).toInt();
    if (fClosingDocumentExists(0, arm ? QVariant(arm) : QVariant())) return;
    for (int row = 0; row < ADO_Lines.recordCount(); ++row)
        if (const QString inactive = ADO_Lines.valueAt(row, QStringLiteral("Inactive")).toString();
            !inactive.isEmpty())
            return pMsgError(inactive);
    if (fActiveArm())
        if (const QString refusal = fErrorArm(arm, QStringLiteral("AccessEdit")); !refusal.isEmpty())
            return pMsgError(refusal);
    TFormBase::AclEditExecute();
    pLockReceived();
    PageControl->setCurrentIndex(0);
    ADO_Lines.vHeader = CADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    pLinesEditable(fEditing());
    fSetFocus(MyEdit_DocumentDate);
}

void TForm_Acc_AuxilarySystem::pLinesEditable(bool editable)
{
    TDBGridOptions options = MyDBGrid_Lines->Options();
    options = editable ? (options | dgEditing) & ~TDBGridOptions(dgRowSelect)
                       : (options & ~TDBGridOptions(dgEditing)) | dgRowSelect;
    MyDBGrid_Lines->SetOptions(options);
    MyDBGrid_Lines->SetReadOnly(!editable);
    for (int i = 0; i < MyDBGrid_Lines->Columns().Count(); ++i) {
        TColumn *c = MyDBGrid_Lines->Columns()[i];
        c->SetReadOnly(!editable || !TAcc_ReceivedLines::fCorrectable().contains(c->FieldName()));
    }
    if (!editable) ADO_Lines.vHeader = 0;
}

void TForm_Acc_AuxilarySystem::AclUndoExecute()
{
    TFormBase::AclUndoExecute();
    pLinesEditable(false);
    pLockReceived();
}

void TForm_Acc_AuxilarySystem::closeEvent(QCloseEvent *event)
{
    if (fEditing()) {
        const int answer = fMsgSave();
        if (answer == mrCancel) return event->ignore();
        if (answer == mrYes) AclInterimExecute();
        if (fEditing()) TFormBase::AclUndoExecute();
    }
    TFormBase::closeEvent(event);
}

void TForm_Acc_AuxilarySystem::AclExportToExecute()
{
    const bool list = PageControl->currentIndex() == 1;
    pExportList(this, list ? static_cast<DataSet *>(&CADO_HeadDocument) : static_cast<DataSet *>(&ADO_Lines),
                list ? MyDBGrid_ListHead : MyDBGrid_Lines, QStringLiteral("سند دریافتی"),
                list ? QStringLiteral("لیست اسناد") : QStringLiteral("ريز اسناد"));
}

void TForm_Acc_AuxilarySystem::AclOkExecute()
{
    AclInterimExecute();
}

QList<int> TForm_Acc_AuxilarySystem::fChosenKeys() const
{
    QList<int> keys;
    const QList<int> rows = MyDBGrid_ListHead->SelectedRows();
    if (rows.size() >= 2) {
        for (int row : rows)
            keys << CADO_HeadDocument.valueAt(row, QStringLiteral("RecNo")).toInt();
    } else if (!CADO_HeadDocument.isEmpty()) {
        keys << CADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    }
    return keys;
}

void TForm_Acc_AuxilarySystem::AclImportTSZExecute(const QString &given)
{
    const QString path = given.isEmpty()
                             ? fOpenFileDialog(this, QStringLiteral("دريافت اسناد از فايل  XML تاروانل"),
                                               FileFilter::fEntry(QStringLiteral("Tarvanel System Zelan XML"),
                                                                  QStringLiteral("*.tsz")))
                             : given;
    if (path.isEmpty()) return;
    const QString error = fImportTsz(path, vSpecies, vLedger);
    if (!error.isEmpty()) {
        pMsgError(error);
        return;
    }
    pReopen();
    pMsgInfo(QStringLiteral("فایل با موفقیت وارد شد"));
}

void TForm_Acc_AuxilarySystem::ToolButton_ImportTableClick()
{
    if (fAccessDenied(QStringLiteral("دریافت اسناد از جدول"), 571)) return;
    fImportInterfaceTable(vSpecies, vLedger);
    pReopen();
    pMsgInfo(QStringLiteral("دریافت اسناد از جدول با موفقیت انجام شد"));
}

void TForm_Acc_AuxilarySystem::ToolButton_ImportExcelClick()
{
    TForm_Acc_ExcelToTSZ form(this);
    form.vSpecies = vSpecies;
    form.vLedger = vLedger;
    form.exec();
    pReopen();
}

void TForm_Acc_AuxilarySystem::AclInterimExecute()
{
    if (CADO_HeadDocument.isEmpty()) return;
    const int key = CADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    const int advertNo = CADO_HeadDocument.value(QStringLiteral("AdvertNo")).toInt();
    if (advertNo > 0) {
        pMsgInfo(QStringLiteral("سند حسابداری برای این مورد صادر شده است"));
        return;
    }
    if (advertNo == -2) {
        if (fMsgYesNo(QStringLiteral("این سند حذف شده است آیا مایل به بازیابی می باشید")) == mrNo) return;
        pAction(QStringLiteral("Restore"), {key});
        pReopen();
        return;
    }
    if (fAccessDenied(QStringLiteral("ايجاد"), 572, key)) return;
    // The checks of a temporary voucher on the lines as the chart resolves them now; a refusal leaves
    // the voucher received.
    AclFetchExecute();
    const int arm = CADO_HeadDocument.value(QStringLiteral("RNArm")).toInt();
    const QString armRefusal = fActiveArm() ? fErrorArm(arm, QStringLiteral("AccessEdit")) : QString();
    if (!armRefusal.isEmpty()) return pMsgError(armRefusal);
    if (fErrorValue(MyEdit_DocumentDate, fTotals(), true, Session.FiscalYearStart) ||
        fErrorRow(ADO_Lines, MyDBGrid_Lines,
                  CADO_HeadDocument.value(QStringLiteral("CodeDocumentSpecies")).toInt(), fActiveArm(),
                  fActiveValuta())) {
        pReopen();
        return;
    }
    pAction(QStringLiteral("Issue"), {key});
    pReopen();
    const QString issued = fAccReceivedAdvertNo(key);
    pMsgInfo(QStringLiteral("سند با شماره عطف ") + issued + QStringLiteral(" صادر شد"));
}

void TForm_Acc_AuxilarySystem::AclDeleteExecute()
{
    if (CADO_HeadDocument.isEmpty()) return;
    const int advertNo = CADO_HeadDocument.value(QStringLiteral("AdvertNo")).toInt();
    if (advertNo == -2) return;
    if (fAccessDenied(QStringLiteral("حذف"), 457, CADO_HeadDocument.value(QStringLiteral("RecNo")).toInt()))
        return;
    if (advertNo == -1) {
        if (fMsgYesNo(QStringLiteral("آیا اطلاعات حذف شود")) != mrYes) return;
        pAction(QStringLiteral("DeleteTemp"), fChosenKeys());
    } else {
        if (fMsgYesNo(QStringLiteral("آیا سند مورد نظر از اسناد حسابداری حذف شده و به لیست اسناد آماده برای "
                                     "انتقال برگردد؟")) != mrYes)
            return;
        pAction(QStringLiteral("Delete"), {CADO_HeadDocument.value(QStringLiteral("RecNo")).toInt()});
    }
    pReopen();
    pBalloonStatus(8);
}

void TForm_Acc_AuxilarySystem::BitBtn_ExportallClick()
{
    if (Typeofradio != 3 || fAccessDenied(QStringLiteral("ايجاد"), 455)) return;
    const QList<int> keys = fChosenKeys();
    if (keys.isEmpty()) return;
    pAction(QStringLiteral("Save"), keys);
    pReopen();
    pMsgInfo(QStringLiteral("اسناد انتخابی به سیستم حسابداری ارسال شدند"));
}

void TForm_Acc_AuxilarySystem::BitBtn_DeleteAllClick()
{
    if (Typeofradio == 1 || fAccessDenied(QStringLiteral("حذف"), 457)) return;
    const QList<int> keys = fChosenKeys();
    if (keys.isEmpty()) return;
    pAction(Typeofradio == 3 ? QStringLiteral("DeleteTemp") : QStringLiteral("Delete"), keys);
    pReopen();
    pMsgInfo(QStringLiteral("اسناد انتخابی از سیستم حسابداری حذف شدند"));
}

void TForm_Acc_AuxilarySystem::ToolButton_AccountingClick()
{
    if (Typeofradio != 2 || CADO_HeadDocument.isEmpty()) return;
    pShowIssued(CADO_HeadDocument.value(QStringLiteral("FiscalYear")).toString(),
                CADO_HeadDocument.value(QStringLiteral("AdvertNo")).toInt());
}

void TForm_Acc_AuxilarySystem::pAction(const QString &action, const QList<int> &keys)
{
    pAuxiliaryAction(action, keys);
}

void TForm_Acc_AuxilarySystem::pShowIssued(const QString &fiscalYear, int advertNo)
{
    pShowVoucher(fiscalYear, advertNo, this);
}

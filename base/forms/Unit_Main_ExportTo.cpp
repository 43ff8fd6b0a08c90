#include "forms/Unit_Main_ExportTo.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/MyFixKeyboard.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarCalendar.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString ChooseFileMessage = QStringLiteral("فایل مورد نظر را انتخاب کنید");
const QString OpenFailedMessage = QStringLiteral("اشکال در باز نمودن فایل Excel");
const QString SheetNameWord = QStringLiteral("نام شيت");
const QString ExportRightText = QStringLiteral("خروجی اکسل");
constexpr int ExportRight = 30;
constexpr int SheetNameLength = 30;
const QString Extension = QStringLiteral(".xlsx");
const QString NoShow = QStringLiteral("NO_SHOW");
const QString Quoted = QStringLiteral("Quoted");

QFont &exportFont()
{
    static QFont font(QStringLiteral("Tahoma"), 8);
    return font;
}

// The busy cursor for the length of a scope.
struct BusyCursor
{
    BusyCursor() { pScreenCursor(Qt::WaitCursor); }
    ~BusyCursor() { pScreenCursor(Qt::ArrowCursor); }
};

// The workbook to write or to add a sheet to; a new name gets the workbook's extension.
QString fChooseFile(QWidget *parent, bool save, const QString &filter, const QString &proposed)
{
    QString path = save ? fSaveFileDialog(parent, ChooseFileMessage, filter, proposed, Extension.mid(1))
                        : fOpenFileDialog(parent, ChooseFileMessage, filter, proposed);
    if (save && !path.isEmpty() && !path.endsWith(Extension, Qt::CaseInsensitive)) path += Extension;
    return path;
}

void pMsgFileError(const QString &message, const QString &reason)
{
    pDefaultCursor();
    Form_MyMsgDialog()->MyDialog({}, message, reason, QString::number(Session.UserCode),
                                 QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                 TypeBtn::BtnOk | TypeBtn::BtnMore, true);
}

// A field of the server's boolean type (check-box columns of 0/1 numbers are told by their grid column).
bool isBooleanField(const DataSet &data, int field)
{
    const QString name = data.fieldNames().at(field);
    for (int row = 0; row < data.recordCount(); ++row) {
        const QVariant v = data.valueAt(row, name);
        if (!v.isNull()) return v.typeId() == QMetaType::Bool;
    }
    return false;
}

TColumn *gridColumn(const TMyDBGrid *grid, const QString &fieldName)
{
    if (!grid) return nullptr;
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn *column = grid->Columns().Items(i);
        if (column->FieldName().trimmed().compare(fieldName.trimmed(), Qt::CaseInsensitive) == 0)
            return column;
    }
    return nullptr;
}
} // namespace

QFont fExportFont()
{
    return exportFont();
}

void pSetExportFont(const QFont &font)
{
    exportFont() = font;
}

TForm_Main_ExportTo::TForm_Main_ExportTo(QWidget *parent) : TFormBase(parent)
{
    setWindowTitle(QStringLiteral("ارسال اطلاعات به"));
    setLayoutDirection(Qt::RightToLeft);
    resize(613, 565);
    // A window without records: only Exit of the shared actions applies.
    for (QAction *a :
         {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclPrinting})
        a->setEnabled(false);
    (new TMyFixKeyboard(this))->UseEnter = true;

    auto action = [this](const QString &hint, const QKeySequence &key, auto execute) {
        auto *a = new QAction(hint, this);
        a->setToolTip(hint);
        a->setShortcut(key);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, execute] { (this->*execute)(); });
        return a;
    };
    auto *bar = new QToolBar(this);
    bar->addAction(
        action(QStringLiteral("علامت گذاری ستون های رشته ای"), {}, &TForm_Main_ExportTo::BitBtn2Click));
    bar->addAction(AclExit);
    bar->addAction(action(QStringLiteral("راهنما"), Qt::Key_F1, &TForm_Main_ExportTo::AclHelpExecute));
    bar->addAction(action(QStringLiteral("خروجي به "), {}, &TForm_Main_ExportTo::AclExportToExecute));
    bar->addAction(action(QStringLiteral("قلم"), {}, &TForm_Main_ExportTo::AclFontExecute));
    bar->addAction(action(QStringLiteral("xlsx"), {}, &TForm_Main_ExportTo::BitBtn3Click));

    ComboBox_ExportTo = new QComboBox(this);
    ComboBox_ExportTo->addItems({QStringLiteral("Microsoft Excel"), QStringLiteral("Pivot To Exce")});
    MyEdit_PathFileName = new TMyEdit(this);
    MyEdit_PathFileName->setReadOnly(true);
    MyEdit_PathFileName->setLayoutDirection(Qt::LeftToRight);
    auto *openFolder = new QToolButton(this);
    openFolder->setText(QStringLiteral("..."));
    connect(openFolder, &QToolButton::clicked, this, &TForm_Main_ExportTo::AclOpenFolderExecute);
    MyEdit_Title = new TMyEdit(this);
    MyEdit_NameSheet = new TMyEdit(this);
    MyEdit_NameSheet->setMaxLength(100);
    connect(MyEdit_NameSheet, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.size() > SheetNameLength) MyEdit_NameSheet->setText(text.left(SheetNameLength));
    });
    CheckBox_Saparator = new QCheckBox(QStringLiteral("جداکننده :"), this);
    CheckBox_Saparator->setChecked(true);
    ComboBox_Saparator = new QComboBox(this);
    ComboBox_Saparator->addItem(QStringLiteral(", (Comma)"));
    connect(CheckBox_Saparator, &QCheckBox::toggled, ComboBox_Saparator, &QWidget::setEnabled);
    RadioButton_Create = new QRadioButton(QStringLiteral("ايجاد فايل جديد"), this);
    RadioButton_Create->setChecked(true);
    RadioButton_Edit = new QRadioButton(QStringLiteral("اضافه کردن به فايل موجود"), this);

    ListBox_SelectItems = new QListWidget(this);
    ListBox_AllItems = new QListWidget(this);
    for (QListWidget **list :
         {&ListBox_SelectField, &ListBox_SelectCaption, &ListBox_SelectMerge, &ListBox_SelectCMerge,
          &ListBox_AllField, &ListBox_AllCaption, &ListBox_AllMerge, &ListBox_AllCMerge})
        pCreateListBox(*list, this);
    connect(ListBox_AllItems, &QListWidget::itemDoubleClicked, this, &TForm_Main_ExportTo::AclAddOneExecute);
    connect(ListBox_SelectItems, &QListWidget::itemDoubleClicked, this,
            &TForm_Main_ExportTo::AclDeleteOneExecute);

    Label_Status = new QLabel(this);
    Label_Status->setAlignment(Qt::AlignCenter);
    Label_Status->setStyleSheet(QStringLiteral("color: purple;"));
    Gauge_Status = new QProgressBar(this);
    Gauge_Status->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: rgb(0, 204, 0); }"));
    Gauge_Status->setTextVisible(false);
    Gauge_Status->setRange(0, 1);
    Gauge_Status->setValue(0);

    auto *fields = new QGridLayout;
    int row = 0;
    auto addRow = [&](const QString &caption, QWidget *field, QWidget *extra = nullptr) {
        fields->addWidget(caption.isEmpty() ? nullptr : new QLabel(caption, this), row, 0);
        fields->addWidget(field, row, 1);
        if (extra) fields->addWidget(extra, row, 2);
        ++row;
    };
    addRow(QStringLiteral("ارسال به :"), ComboBox_ExportTo);
    addRow(QStringLiteral("نام پرونده :"), MyEdit_PathFileName, openFolder);
    addRow(QStringLiteral("عنوان :"), MyEdit_Title);
    addRow(QStringLiteral("نام شيت :"), MyEdit_NameSheet);
    fields->addWidget(CheckBox_Saparator, row, 0);
    fields->addWidget(ComboBox_Saparator, row++, 1);
    fields->addWidget(RadioButton_Create, row, 0);
    fields->addWidget(RadioButton_Edit, row++, 1);

    auto heading = [this](const QString &text, const QString &color, QListWidget *list) {
        auto *column = new QVBoxLayout;
        auto *label = new QLabel(text, this);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(color));
        column->addWidget(label);
        column->addWidget(list);
        return column;
    };
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    auto button = [&](const QString &text, void (TForm_Main_ExportTo::*execute)()) {
        auto *b = new QToolButton(this);
        b->setText(text);
        connect(b, &QToolButton::clicked, this, execute);
        buttons->addWidget(b);
    };
    button(QStringLiteral("▲"), &TForm_Main_ExportTo::AclUpExecute);
    button(QStringLiteral("▼"), &TForm_Main_ExportTo::AclDownExecute);
    // Arrows that right-to-left text does not mirror: the chosen list is on the left.
    button(QStringLiteral("◀"), &TForm_Main_ExportTo::AclAddOneExecute);
    button(QStringLiteral("▶"), &TForm_Main_ExportTo::AclDeleteOneExecute);
    button(QStringLiteral("◀◀"), &TForm_Main_ExportTo::AclAddAllExecute);
    button(QStringLiteral("▶▶"), &TForm_Main_ExportTo::AclDeleteAllExecute);
    buttons->addStretch();
    // Right to left: the available fields on the right, the chosen ones on the left.
    auto *lists = new QHBoxLayout;
    lists->addLayout(heading(QStringLiteral("فيلدهاي موجود"), QStringLiteral("navy"), ListBox_AllItems));
    lists->addLayout(buttons);
    lists->addLayout(
        heading(QStringLiteral("فيلدهاي انتخاب شده"), QStringLiteral("green"), ListBox_SelectItems));

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(fields);
    layout->addLayout(lists, 1);
    layout->addWidget(Label_Status);
    layout->addWidget(Gauge_Status);
}

TForm_Main_ExportTo::~TForm_Main_ExportTo() = default;

QList<QListWidget *> TForm_Main_ExportTo::fSide(bool chosen) const
{
    if (chosen)
        return {ListBox_SelectItems, ListBox_SelectField, ListBox_SelectCaption, ListBox_SelectMerge,
                ListBox_SelectCMerge};
    return {ListBox_AllItems, ListBox_AllField, ListBox_AllCaption, ListBox_AllMerge, ListBox_AllCMerge};
}

void TForm_Main_ExportTo::pClearChosen()
{
    for (QListWidget *list : fSide(true))
        list->clear();
}

void TForm_Main_ExportTo::pAddChosen(const QString &display, const QString &field, const QString &caption,
                                     int merge, const QString &captionMerge)
{
    const QStringList entries{display, field, caption, QString::number(merge), captionMerge};
    const QList<QListWidget *> lists = fSide(true);
    for (int i = 0; i < lists.size(); ++i)
        lists[i]->addItem(entries[i]);
}

void TForm_Main_ExportTo::pSetData(DataSet *data, TMyDBGrid *grid, const QString &title,
                                   const QString &nameSheet)
{
    vData = data;
    MyDBGrid_Export = grid;
    MyEdit_Title->setText(title);
    MyEdit_NameSheet->setText(nameSheet);
    pClearChosen();
    if (grid) {
        for (int i = 0; i < grid->Columns().Count(); ++i) {
            const TColumn *column = grid->Columns().Items(i);
            // Hidden columns are offered only when read-only: those hold values the list computes.
            if (column->CaptionMerge() == NoShow || (!column->Visible() && !column->ReadOnly())) continue;
            const QString caption = column->Title().Caption();
            const QString merge = column->CaptionMerge();
            pAddChosen(merge.isEmpty() ? caption : merge + u'(' + caption + u')', column->FieldName(),
                       caption, column->IndexMerge(), merge);
        }
    } else if (data) {
        const QStringList names = data->fieldNames();
        for (int i = 0; i < names.size(); ++i)
            pAddChosen(names[i], names[i], names[i], i, names[i]);
    }
}

void TForm_Main_ExportTo::AddFieldToLisBox(const QString &tempSql, TMyDBGrid *grid, const QString &title,
                                           const QString &nameSheet, const QVariantList &values)
{
    auto rows = std::make_unique<DataSet>(nullptr, Connection::Main);
    rows->setSql(QStringLiteral("Select * ") + tempSql, values);
    rows->open();
    ADO = std::move(rows);
    pSetData(ADO.get(), grid, title, nameSheet);
}

void TForm_Main_ExportTo::AddFieldToLisBox(DataSet *data, TMyDBGrid *grid, const QString &title,
                                           const QString &nameSheet)
{
    pSetData(data, grid, title, nameSheet);
}

void TForm_Main_ExportTo::AddFieldToLisBox(DataSet *data, const QString &title, const QString &nameSheet)
{
    pSetData(data, nullptr, title, nameSheet);
}

void TForm_Main_ExportTo::ADOExportGridPivot(QAbstractItemModel *pivot, const QString &title,
                                             const QString &nameSheet)
{
    BPivotGrid_Export = pivot;
    if (!title.isEmpty()) MyEdit_Title->setText(title);
    if (!nameSheet.isEmpty()) MyEdit_NameSheet->setText(nameSheet);
    ComboBox_ExportTo->setCurrentIndex(1);
}

void TForm_Main_ExportTo::pAddColumn(TMyDBGrid *grid, const QString &fieldName, const QString &caption,
                                     bool sumExport, const QString &captionMerge, int indexMerge)
{
    TColumn *column = grid->Columns().Add();
    column->SetFieldName(fieldName);
    column->Title().SetCaption(caption);
    column->SetSumExport(sumExport);
    column->SetCaptionMerge(captionMerge);
    column->SetIndexMerge(indexMerge);
}

void TForm_Main_ExportTo::pIsotopeMyDBGrid(TMyDBGrid *from, TMyDBGrid *to)
{
    for (int i = 0; i < from->Columns().Count(); ++i) {
        const TColumn *source = from->Columns().Items(i);
        pAddColumn(to, source->FieldName(), source->Title().Caption(), source->SumExport(),
                   source->CaptionMerge(), source->IndexMerge());
        to->Columns().Items(to->Columns().Count() - 1)->Title().SetAlignment(source->Title().Alignment());
    }
    to->SetDataSource(from->DataSource());
}

void TForm_Main_ExportTo::ShowEXCEL(const QString &fn1, const QString &fn2)
{
    for (const QString &file : {fn1, fn2}) {
        if (file.isEmpty()) continue;
        if (ScriptedResponder::active()) {
            ShownDialog opened;
            opened.kind = QStringLiteral("OpenFile");
            opened.text = file;
            ScriptedResponder::note(opened);
        } else {
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
        }
    }
}

QList<ExportColumn> TForm_Main_ExportTo::fChosenColumns() const
{
    QList<ExportColumn> columns;
    for (int i = 0; i < ListBox_SelectItems->count(); ++i) {
        ExportColumn c;
        c.display = ListBox_SelectItems->item(i)->text();
        c.fieldName = ListBox_SelectField->item(i)->text();
        c.caption = ListBox_SelectCaption->item(i)->text();
        c.indexMerge = ListBox_SelectMerge->item(i)->text().toInt();
        c.captionMerge = ListBox_SelectCMerge->item(i)->text();
        // Only a grid tells the kinds, the totals and the text marks.
        const int field = vData ? vData->fieldIndex(c.fieldName.trimmed()) : -1;
        if (MyDBGrid_Export && field >= 0) {
            const TColumn *column = gridColumn(MyDBGrid_Export, c.fieldName);
            const DataSet::FieldKind kind = vData->fieldKind(field);
            c.boolean = (column && column->UseCheckBox()) || isBooleanField(*vData, field);
            c.numeric =
                !c.boolean && (kind == DataSet::FieldKind::Integer || kind == DataSet::FieldKind::Number);
            c.sum = column && column->SumExport();
            c.quoted = column && column->CaptionMerge() == Quoted;
        }
        columns << c;
    }
    return columns;
}

void TForm_Main_ExportTo::pMoveFields(bool toChosen, const QString &count)
{
    const QList<QListWidget *> from = fSide(!toChosen), to = fSide(toChosen);
    const int row = from.first()->currentRow();
    for (int i = 0; i < from.size(); ++i) {
        from[i]->setCurrentRow(row);
        pMoveListItems(from[i], to[i], count, QStringLiteral("Delete"));
    }
}

void TForm_Main_ExportTo::pMoveField(const QString &direction)
{
    const int row = ListBox_SelectItems->currentRow();
    for (QListWidget *list : fSide(true)) {
        list->setCurrentRow(row);
        pMoveListItem(list, direction);
    }
}

void TForm_Main_ExportTo::AclAddOneExecute()
{
    pMoveFields(true, QStringLiteral("One"));
}

void TForm_Main_ExportTo::AclAddAllExecute()
{
    pMoveFields(true, QStringLiteral("All"));
}

void TForm_Main_ExportTo::AclDeleteOneExecute()
{
    pMoveFields(false, QStringLiteral("One"));
}

void TForm_Main_ExportTo::AclDeleteAllExecute()
{
    pMoveFields(false, QStringLiteral("All"));
}

void TForm_Main_ExportTo::AclUpExecute()
{
    pMoveField(QStringLiteral("Up"));
}

void TForm_Main_ExportTo::AclDownExecute()
{
    pMoveField(QStringLiteral("Down"));
}

void TForm_Main_ExportTo::AclOpenFolderExecute()
{
    const bool adding = RadioButton_Edit->isChecked();
    const QString path = fChooseFile(this, !adding, FileFilter::fWorkbook(), MyEdit_NameSheet->text());
    if (!path.isEmpty()) MyEdit_PathFileName->setText(path);
}

void TForm_Main_ExportTo::BitBtn2Click()
{
    const int row = ListBox_SelectItems->currentRow();
    if (row < 0) return;
    if (TColumn *column = gridColumn(MyDBGrid_Export, ListBox_SelectField->item(row)->text()))
        column->SetCaptionMerge(Quoted);
}

void TForm_Main_ExportTo::AclFontExecute()
{
    QFont font = exportFont();
    if (ScriptedResponder::active()) {
        // The answer names the chosen font as "family,points"; empty is cancelled.
        ShownDialog d;
        d.kind = QStringLiteral("FontDialog");
        d.text = font.family() + u',' + QString::number(font.pointSizeF());
        const QStringList answer = ScriptedResponder::respond(d, {}).split(u',');
        if (answer.size() != 2) return;
        font.setFamily(answer[0]);
        font.setPointSizeF(answer[1].toDouble());
    } else {
        bool ok = false;
        font = QFontDialog::getFont(&ok, font, this);
        if (!ok) return;
    }
    pSetExportFont(font);
}

void TForm_Main_ExportTo::AclHelpExecute()
{
    pShowHelp(QStringLiteral("Main"));
}

void TForm_Main_ExportTo::AclExportToExecute()
{
    if (ComboBox_ExportTo->currentIndex() == 0)
        AclExportToExcelExecute();
    else
        pExportDBGridPivot();
}

bool TForm_Main_ExportTo::fExistingWorkbook(XlsxWorkbook &workbook)
{
    const QString path = MyEdit_PathFileName->text();
    if (path.isEmpty()) {
        pMsgError(ChooseFileMessage);
        return false;
    }
    QString error;
    if (fReadXlsx(path, workbook, error)) return true;
    pMsgFileError(OpenFailedMessage, error);
    return false;
}

QString TForm_Main_ExportTo::fSheetName(const QStringList &existing)
{
    MyEdit_NameSheet->setText(fCleanSheetName(MyEdit_NameSheet->text()));
    const QString name = fFreeSheetName(MyEdit_NameSheet->text(), existing);
    if (name.isEmpty()) pMsgInvalid(SheetNameWord);
    return name;
}

QString TForm_Main_ExportTo::fNewExportFile()
{
    QString time = fServerTime();
    if (time.isEmpty()) time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    const QString stem = QString(Session.TodaySolar).remove(u'/') + u'_' + time.remove(u':');
    const QString folder = fTempFilesFolder();
    // The file is created here, so that no other export of the same second can take its name.
    for (int n = 0; n < 1000; ++n) {
        QFile file(folder + u'/' + stem + (n ? u'_' + QString::number(n) : QString()) + Extension);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return file.fileName();
        if (!file.exists()) {
            pMsgError(file.errorString());
            return {};
        }
    }
    pMsgError(folder);
    return {};
}

QString TForm_Main_ExportTo::AclExportToExcelExecute()
{
    XlsxWorkbook book;
    const bool adding = RadioButton_Edit->isChecked();
    if (adding && !fExistingWorkbook(book)) return {};
    if (!fAllRowsRead()) return {};
    QStringList existing;
    for (const XlsxSheet &sheet : std::as_const(book.sheets))
        existing << sheet.name;
    ExportLayout layout;
    layout.sheetName = fSheetName(existing);
    if (layout.sheetName.isEmpty()) return {};
    layout.companyTitle = Session.CompanyTitle;
    layout.title = MyEdit_Title->text();
    layout.separator = CheckBox_Saparator->isChecked();
    layout.groupCaptions = bool(MyDBGrid_Export);
    layout.fontName = exportFont().family();
    layout.fontSize = exportFont().pointSizeF();

    BusyCursor busy;
    const QList<ExportColumn> columns = fChosenColumns();
    Gauge_Status->setRange(0, std::max(1, vData->recordCount()));
    XlsxSheet sheet;
    QString error;
    const bool built = fBuildExportSheet(*vData, columns, layout, sheet, error, [&](int column, int record) {
        if (record == 0) {
            Label_Status->setText(QStringLiteral("خروجی به اکسل فیلد : ") + u'"' + columns[column].display +
                                  u'"');
            Label_Status->repaint();
        }
        Gauge_Status->setValue(record);
    });
    Gauge_Status->setValue(0);
    Label_Status->clear();
    if (!built) {
        pMsgNotExist(error);
        return {};
    }
    book.sheets.append(sheet);
    book.activeSheet = int(book.sheets.size()) - 1;

    const bool generated = !adding && MyEdit_PathFileName->text().isEmpty();
    const QString target = generated ? fNewExportFile() : MyEdit_PathFileName->text();
    if (target.isEmpty()) return {};
    if (!fWriteXlsx(target, book, error)) {
        if (generated) QFile::remove(target);
        pMsgError(error);
        return {};
    }
    if (vShowExcel) ShowEXCEL(target);
    return target;
}

QString TForm_Main_ExportTo::pExportDBGridPivot()
{
    XlsxWorkbook existing;
    if (RadioButton_Edit->isChecked() && !fExistingWorkbook(existing)) return {};
    if (!BPivotGrid_Export) return {};
    XlsxWorkbook book;
    book.sheets.append(fBuildModelSheet(*BPivotGrid_Export));
    book.sheets.first().name = fSheetName({});
    if (book.sheets.first().name.isEmpty()) return {};

    BusyCursor busy;
    const QString target = fNewExportFile();
    if (target.isEmpty()) return {};
    QString error;
    if (!fWriteXlsx(target, book, error)) {
        QFile::remove(target);
        pMsgError(error);
        return {};
    }
    if (vShowExcel) ShowEXCEL(target, MyEdit_PathFileName->text());
    return target;
}

// A list read on demand goes out whole: the rows not read yet are read first.
bool TForm_Main_ExportTo::fAllRowsRead()
{
    if (!vData || !vData->isOpen()) return false;
    try {
        BusyCursor busy;
        vData->fetchAll();
        return true;
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
}

QString TForm_Main_ExportTo::BitBtn3Click()
{
    if (!fAllRowsRead()) return {};
    const QString path =
        fChooseFile(this, true, FileFilter::fWorkbook() + QStringLiteral(";;") + FileFilter::fAllFiles(),
                    MyEdit_NameSheet->text());
    if (path.isEmpty()) return {};
    XlsxWorkbook book;
    book.sheets.append(XlsxSheet());
    QString error;
    BusyCursor busy;
    if (!fBuildPlainSheet(*vData, fChosenColumns(), MyEdit_Title->text(), book.sheets.first(), error)) {
        pMsgNotExist(error);
        return {};
    }
    book.sheets.first().name = fSheetName({});
    if (book.sheets.first().name.isEmpty()) return {};
    if (!fWriteXlsx(path, book, error)) {
        pMsgError(error);
        return {};
    }
    return path;
}

bool fExcelExportAllowed(const QWidget *form, const QString &description)
{
    if (fAccessDenied(ExportRightText, ExportRight)) return false;
    pControlUsers(form, TOperationType::OpExcellRepor, 0, {}, {}, description);
    return true;
}

void pExportList(QWidget *form, DataSet *data, TMyDBGrid *grid, const QString &title,
                 const QString &nameSheet, const QString &logText)
{
    if (!fExcelExportAllowed(form, logText.isEmpty() ? title : logText)) return;
    TForm_Main_ExportTo window(form);
    window.AddFieldToLisBox(data, grid, title, nameSheet);
    window.exec();
}

void pExportModel(QWidget *form, QAbstractItemModel *model, const QString &title, const QString &nameSheet)
{
    if (!fExcelExportAllowed(form, title)) return;
    TForm_Main_ExportTo window(form);
    window.ADOExportGridPivot(model, title, nameSheet);
    window.exec();
}

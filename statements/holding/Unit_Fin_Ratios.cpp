#include "holding/Unit_Fin_Ratios.h"

#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QTreeView>

std::optional<FinRatioFormula> fFinParseRatio(const QString &text, QString *error)
{
    static const QString Previous = QStringLiteral("سال قبل -");
    FinRatioFormula result;
    QString converted;
    // Each character of the converted text points back to its place as typed, for the error's position.
    QList<int> places;
    int at = 0;
    int n = 0;
    while (at < text.size()) {
        if (text.at(at) == u']') {
            if (error)
                *error = QStringLiteral("فرمول نسبت مالی نامعتبر است: \"]\" بی \"[\" در محل %1").arg(at + 1);
            return std::nullopt;
        }
        if (text.at(at) != u'[') {
            converted += text.at(at);
            places << at;
            ++at;
            continue;
        }
        const int close = text.indexOf(u']', at + 1);
        if (close < 0) {
            if (error)
                *error = QStringLiteral("فرمول نسبت مالی نامعتبر است: \"[\" بسته نشده در محل %1").arg(at + 1);
            return std::nullopt;
        }
        QString title = text.mid(at + 1, close - at - 1);
        const bool previous = title.startsWith(Previous);
        if (previous) title = title.mid(Previous.size());
        title = title.trimmed();
        const QString name = (previous ? QStringLiteral("_p") : QStringLiteral("_c")) + QString::number(++n);
        result.references[name] = {title, previous};
        converted += u' ' + name + u' ';
        for (int i = 0; i < name.size() + 2; ++i)
            places << at;
        at = close + 1;
    }
    formula::Error parseError;
    std::optional<formula::Formula> parsed = formula::Formula::parse(converted, &parseError);
    if (!parsed) {
        const int place = parseError.position >= 1 && parseError.position <= places.size()
                              ? places.at(parseError.position - 1) + 1
                              : text.size();
        if (error) *error = QStringLiteral("فرمول نسبت مالی نامعتبر است در محل %1").arg(place);
        return std::nullopt;
    }
    result.parsed = std::move(*parsed);
    return result;
}

std::optional<Exact>
fFinEvaluateRatio(const FinRatioFormula &formula,
                  const QHash<QString, QPair<std::optional<Exact>, std::optional<Exact>>> &lines)
{
    formula::ValueTable table;
    for (auto it = formula.references.cbegin(); it != formula.references.cend(); ++it) {
        const auto line = lines.value(it.value().first);
        const std::optional<Exact> amount = it.value().second ? line.second : line.first;
        table.values.insert(it.key(), amount.value_or(Exact(Money())));
    }
    try {
        return formula.parsed.evaluate(table);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

TForm_Fin_RatioGroups::TForm_Fin_RatioGroups(const FinRatioTables &tables, QWidget *parent)
    : TForm_Fin_Record(tables.module ? "Form_NewFin_RatioGroups" : "Form_Fin_RatioGroups",
                       QStringLiteral("گروه نسبت هاي مالي"), tables.groups, 5023, 5024, 5025, parent),
      vTables(tables)
{
    pSetRight(Verb::New, 5023, QStringLiteral("ايجاد"));
    MyEdit_Title = new TMyEdit(this);
    MyEdit_Title->setObjectName(QStringLiteral("MyEdit_Title"));
    MyEdit_Title->setMaxLength(200);
    vFieldsLayout->addRow(QStringLiteral("عنوان گروه :"), MyEdit_Title);
    vFields.bindText(MyEdit_Title, QStringLiteral("Title"));
    vKeptFields = {MyEdit_Title};
    AclRatios = fAddAction("AclRatios", QStringLiteral("نسبتها"), [this] {
        if (fEditing() || ADO_List->isEmpty()) return;
        if (fAccessDenied(QStringLiteral("ايجاد"), RightRatios)) return;
        TForm_Fin_Ratios::ShowForm(fRecNo(), ADO_List->asString(QStringLiteral("Title")), vTables);
    });
    vToolBar->insertAction(AclExit, AclRatios);
    pReadList();
    pAddGrid({{QStringLiteral("Title"), QStringLiteral("عنوان گروه نسبت مالی")}});
    AclSearchExecute();
}

void TForm_Fin_RatioGroups::ShowForm()
{
    TForm_Fin_RatioGroups form;
    fShowFormModal(form);
}

void TForm_Fin_RatioGroups::pReadList()
{
    pFinOpenList(fFinRatioGroupList(vTables));
}

void TForm_Fin_RatioGroups::AclSearchExecute()
{
    TForm_Fin_Record::AclSearchExecute();
    AclRatios->setEnabled(!fEditing() && !ADO_List->isEmpty());
}

bool TForm_Fin_RatioGroups::fErrorInsert()
{
    return fMissing(MyEdit_Title, QStringLiteral("عنوان گروه نسبت مالی")) ||
           fDuplicateName(MyEdit_Title, QStringLiteral("Title"), QStringLiteral("عنوان گروه نسبت مالی"));
}

bool TForm_Fin_RatioGroups::fUsed() const
{
    return fFinRatioGroupUsed(vTables, fRecNo());
}

bool TForm_Fin_RatioGroups::fInUse()
{
    if (!fUsed()) return false;
    pMsgNotAllowed(QStringLiteral("حذف"));
    return true;
}

TForm_Fin_Ratios::TForm_Fin_Ratios(int groupId, const QString &groupTitle, const FinRatioTables &tables,
                                   QWidget *parent)
    : TForm_Fin_Record(tables.module ? "Form_NewFin_Ratios" : "Form_Fin_Ratios",
                       QStringLiteral(" نسبتهاي مالي مربوط به \"") + groupTitle + u'"', tables.ratios, 5061,
                       5062, 5063, parent),
      vTables(tables), localParentID(groupId)
{
    pSetRight(Verb::New, 5061, QStringLiteral("ايجاد"));
    MyEdit_Title = new TMyEdit(this);
    MyEdit_Title->setObjectName(QStringLiteral("MyEdit_Title"));
    MyEdit_Title->setMaxLength(250);
    Memo_Formula = new QPlainTextEdit(this);
    Memo_Formula->setObjectName(QStringLiteral("Memo_Formula"));
    Memo_FormulaPrevYear = new QPlainTextEdit(this);
    Memo_FormulaPrevYear->setObjectName(QStringLiteral("Memo_FormulaPrevYear"));
    for (QPlainTextEdit *memo : {Memo_Formula, Memo_FormulaPrevYear})
        memo->setMaximumHeight(70);
    MyEdit_FromYear = new TMyEdit(this);
    MyEdit_FromYear->setObjectName(QStringLiteral("MyEdit_FromYear"));
    MyEdit_FromYear->SetEditMode(edDigit);
    MyEdit_FromYear->setMaxLength(4);
    vFieldsLayout->addRow(QStringLiteral("عنوان نسبت :"), MyEdit_Title);
    vFieldsLayout->addRow(QStringLiteral("فرمول سال جاري :"), Memo_Formula);
    vFieldsLayout->addRow(QStringLiteral("فرمول سال قبل :"), Memo_FormulaPrevYear);
    vFieldsLayout->addRow(QStringLiteral("از سال :"), MyEdit_FromYear);
    vFields.bindText(MyEdit_Title, QStringLiteral("Title"));
    vFields.bindText(MyEdit_FromYear, QStringLiteral("FromYear"), QVariant());
    AclFormula = fAddAction("AclFormula", QStringLiteral("انتخاب فرمول"), [this] {
        if (!fEditing()) return;
        TForm_Fin_FormulaSelect picker(Memo_Formula->toPlainText(), Memo_FormulaPrevYear->toPlainText(),
                                       this);
        if (fShowFormModal(picker) != QDialog::Accepted) return;
        Memo_Formula->setPlainText(picker.Memo_Current->toPlainText());
        Memo_FormulaPrevYear->setPlainText(picker.Memo_Previous->toPlainText());
    });
    vToolBar->insertAction(AclExit, AclFormula);
    pReadList();
    pAddGrid({{QStringLiteral("Title"), QStringLiteral("عنوان نسبت مالی")},
              {QStringLiteral("FromYear"), QStringLiteral("از سال")}});
    addEditControls({Memo_Formula, Memo_FormulaPrevYear});
    connect(ADO_List, &DataSet::currentChanged, this, [this] {
        if (fEditing()) return;
        Memo_Formula->setPlainText(ADO_List->isEmpty() ? QString()
                                                       : ADO_List->asString(QStringLiteral("Formula")));
        Memo_FormulaPrevYear->setPlainText(
            ADO_List->isEmpty() ? QString() : ADO_List->asString(QStringLiteral("FormulaPrevYear")));
    });
    AclSearchExecute();
    Memo_Formula->setPlainText(ADO_List->isEmpty() ? QString()
                                                   : ADO_List->asString(QStringLiteral("Formula")));
    Memo_FormulaPrevYear->setPlainText(
        ADO_List->isEmpty() ? QString() : ADO_List->asString(QStringLiteral("FormulaPrevYear")));
}

void TForm_Fin_Ratios::ShowForm(int groupId, const QString &groupTitle, const FinRatioTables &tables)
{
    TForm_Fin_Ratios form(groupId, groupTitle, tables);
    fShowFormModal(form);
}

void TForm_Fin_Ratios::pReadList()
{
    pFinOpenList(fFinRatioList(vTables, localParentID));
}

void TForm_Fin_Ratios::AclClearExecute()
{
    TForm_Fin_Record::AclClearExecute();
    Memo_Formula->clear();
    Memo_FormulaPrevYear->clear();
    MyEdit_FromYear->setText(Session.FiscalYearName.left(4));
}

bool TForm_Fin_Ratios::fErrorInsert()
{
    if (fMissing(MyEdit_Title, QStringLiteral("عنوان نسبت مالی")) ||
        fDuplicateName(MyEdit_Title, QStringLiteral("Title"), QStringLiteral("عنوان نسبت مالی")))
        return true;
    if (Memo_Formula->toPlainText().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("فرمول نسبت مالی"));
        fSetFocus(Memo_Formula);
        return true;
    }
    // Each formula read by the evaluator, and each line it names one of the template's.
    for (QPlainTextEdit *memo : {Memo_Formula, Memo_FormulaPrevYear}) {
        if (memo->toPlainText().trimmed().isEmpty()) continue;
        QString error;
        const std::optional<FinRatioFormula> parsed = fFinParseRatio(memo->toPlainText(), &error);
        if (parsed)
            for (const auto &reference : parsed->references)
                if (!fFinTemplateHasLine(reference.first))
                    error = QStringLiteral("سطر \"%1\" در ساختار صورت مالی نیست").arg(reference.first);
        if (error.isEmpty()) continue;
        pMsgError(error);
        fSetFocus(memo);
        return true;
    }
    return false;
}

void TForm_Fin_Ratios::pNewRow(DataSet &row)
{
    TForm_Fin_Record::pNewRow(row);
    row.setValue(QStringLiteral("RefRatioGroup"), localParentID);
}

void TForm_Fin_Ratios::pSave()
{
    if (vNew) {
        ADO_List->append();
        pNewRow(*ADO_List);
    }
    vFields.pPost(*ADO_List);
    ADO_List->setValue(QStringLiteral("Formula"), Memo_Formula->toPlainText());
    ADO_List->setValue(QStringLiteral("FormulaPrevYear"), Memo_FormulaPrevYear->toPlainText());
    ADO_List->post();
}

TForm_Fin_FormulaSelect::TForm_Fin_FormulaSelect(const QString &current, const QString &previous,
                                                 QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fin_FormulaSelect"));
    setWindowTitle(QStringLiteral("انتخاب جزئيات فرمول نسبتهاي مالي"));
    setLayoutDirection(Qt::RightToLeft);
    Model = new TreeModel(this);
    Model->pOpen({"Fin.Tbl_ReportTemplate",
                  "RecNo",
                  "Title",
                  "RefParent",
                  {},
                  " AND K1.isNote = 0",
                  "ListOrder",
                  false});
    Tree = new QTreeView(this);
    Tree->setModel(Model);
    Tree->header()->hide();
    Tree->expandAll();
    Memo_Current = new QPlainTextEdit(current, this);
    Memo_Current->setObjectName(QStringLiteral("Memo_Current"));
    Memo_Previous = new QPlainTextEdit(previous, this);
    Memo_Previous->setObjectName(QStringLiteral("Memo_Previous"));
    Memo_Current->installEventFilter(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("  فرمول سال جاري :"), Memo_Current);
    form->addRow(QStringLiteral("  فرمول سال قبل :"), Memo_Previous);
    auto *ok = new QPushButton(QStringLiteral("ثبت"), this);
    auto *cancel = new QPushButton(QStringLiteral("انصراف"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Tree, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Tree, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        pPick(Model->fValue(index, QStringLiteral("Title")).toString());
    });
    resize(640, 560);
}

void TForm_Fin_FormulaSelect::pPick(const QString &title)
{
    Memo_Current->moveCursor(QTextCursor::End);
    Memo_Current->insertPlainText(u'[' + title + u']');
    Memo_Previous->moveCursor(QTextCursor::End);
    Memo_Previous->insertPlainText(QStringLiteral("[سال قبل -") + title + u']');
}

bool TForm_Fin_FormulaSelect::eventFilter(QObject *watched, QEvent *event)
{
    // What is typed into the year's formula is typed into the previous year's as well.
    if (watched == Memo_Current && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        Memo_Previous->moveCursor(QTextCursor::End);
        if (key->key() == Qt::Key_Backspace)
            Memo_Previous->textCursor().deletePreviousChar();
        else if (!key->text().isEmpty() && key->text().at(0).isPrint())
            Memo_Previous->insertPlainText(key->text());
    }
    return QDialog::eventFilter(watched, event);
}

#include "notes/Unit_Exr_Opening.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "core/Unit_Exr_Functions.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>

namespace {
// The text of a JSON object of values.
QString fJson(const QVariantMap &values)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Compact));
}
} // namespace

TForm_Exr_Opening::TForm_Exr_Opening(const ExrOpeningKind &kind, QWidget *parent)
    : TFormBase(parent), vKind(kind)
{
    using T = ExrOpeningField::Type;
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, kind.rightNew);
    pSetRight(Verb::Edit, kind.rightNew + 1);
    pSetRight(Verb::Delete, kind.rightNew + 2);

    ADO_Exportation = new DataSet(this);
    const SqlStatement rows = fExrOpeningRows(kind.listCall, kind.IndexDocument);
    ADO_Exportation->setSql(rows.sql, rows.values);
    try {
        ADO_Exportation->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    MyDBGrid_Exportation = fListGrid(ADO_Exportation, kind.listColumns, this);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    for (int column = 0; column < kind.listColumns.size(); ++column)
        if (kind.amountColumns.contains(kind.listColumns.at(column).first))
            MyDBGrid_Exportation->Columns().Items(column)->SetUseSaparator(true);

    auto *fields = new QWidget(this);
    auto *grid = new QGridLayout(fields);
    grid->setHorizontalSpacing(14);
    int place = 0;
    // The fields of the window's own kind: the handlers below keep references to them.
    for (const ExrOpeningField &field : std::as_const(vKind.fields)) {
        QWidget *control = nullptr;
        QWidget *name = nullptr;
        if (field.type == T::Choice || field.type == T::Lookup) {
            auto *box = new QComboBox(fields);
            for (const auto &[value, caption] : field.choices)
                box->addItem(caption, value);
            if (field.type == T::Lookup) {
                QSqlQuery q = fOpenQuery(field.lookup, {Session.CompanyCode});
                while (q.next())
                    box->addItem(q.value(1).toString(), q.value(0));
            }
            vFields.bindLookup(box, field.field);
            connect(box, &QComboBox::currentIndexChanged, this, [this, &field] { pChanged(field); });
            control = box;
        } else {
            auto *edit = new TMyEdit(fields);
            edit->SetEditMode(field.type == T::Digits   ? edDigit
                              : field.type == T::Amount ? edReal
                              : field.type == T::Date   ? edShamsiDate
                                                        : edNone);
            if (field.type == T::Amount) edit->SetUseSaparator(true);
            if (field.length > 0) edit->setMaxLength(field.length);
            if (field.type == T::Digits)
                vFields.bindNumber(edit, field.field);
            else
                vFields.bindText(edit, field.field);
            connect(edit, &QLineEdit::textChanged, this, [this, &field] { pChanged(field); });
            control = edit;
            if (field.type == T::Code) {
                auto *label = new QLabel(fields);
                label->setMinimumWidth(130);
                label->setStyleSheet(QStringLiteral("color: #1f4e79"));
                vCodes.insert(field.field.toLower(), Code{label, {}});
                auto *pick = new QToolButton(fields);
                pick->setText(QStringLiteral("..."));
                pick->setObjectName(QStringLiteral("BitBtn_") + field.field);
                connect(pick, &QToolButton::clicked, this,
                        [this, &field] { AclShowListExecute(field.field); });
                auto *box = new QWidget(fields);
                auto *row = new QHBoxLayout(box);
                row->setContentsMargins(0, 0, 0, 0);
                row->addWidget(edit, 1);
                row->addWidget(pick);
                row->addWidget(label, 2);
                name = box;
            }
        }
        control->setObjectName(QStringLiteral("MyEdit_") + field.field);
        vControls.insert(field.field.toLower(), control);
        const int row = place / 3;
        const int column = place % 3;
        ++place;
        grid->addWidget(new QLabel(field.caption + QStringLiteral(" :")), row, column * 2);
        grid->addWidget(name ? name : control, row, column * 2 + 1);
    }
    Label_SumRial = new QLabel(this);
    Label_SumRial->setObjectName(QStringLiteral("Label_SumRial"));

    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] {
        if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        auto *form = new TForm_Main_ExportTo(this);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->AddFieldToLisBox(ADO_Exportation, MyDBGrid_Exportation, vKind.exportTitle, vKind.exportTitle);
        form->show();
    });
    // The print of every row shown, as the list's filter leaves them.
    const auto print = [this](int mode) {
        if (mode == 1)
            pReportPrintQuery(vKind.printTemplate, *ADO_Exportation);
        else if (mode == 3)
            pReportDesignQuery(vKind.printTemplate, windowTitle(), *ADO_Exportation);
        else
            pReportPreviewQuery(vKind.printTemplate, *ADO_Exportation);
    };
    connect(AclPrinting, &QAction::triggered, this, [print] { print(1); });
    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"), [print] { print(2); });
    AclPrintPreview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [print] { print(3); });
    AclShowList = fAddAction("AclShowList", QStringLiteral("ليست"), [this] { AclShowListExecute(); });
    AclShowList->setShortcut(QKeySequence(Qt::Key_F7));
    AclNew->setText(QStringLiteral("جديد"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo, AclExit});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_Exportation, 1);
    layout->addWidget(Label_SumRial);
    layout->addWidget(fields);

    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_Exportation});
    setDataSet(ADO_Exportation);
    pSumRial();
    resize(1280, 700);
}

TForm_Exr_Opening::~TForm_Exr_Opening()
{
    pReleaseLock();
    setDataSet(nullptr);
}

const ExrOpeningField *TForm_Exr_Opening::fField(const QString &field) const
{
    for (const ExrOpeningField &f : std::as_const(vKind.fields))
        if (f.field.compare(field, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

QWidget *TForm_Exr_Opening::fControl(const QString &field) const
{
    return vControls.value(field.toLower());
}

QVariant TForm_Exr_Opening::fValue(const QString &field) const
{
    QWidget *control = fControl(field);
    if (auto *box = qobject_cast<QComboBox *>(control)) return FieldBinder::fLookupKey(box);
    if (auto *edit = qobject_cast<TMyEdit *>(control))
        return edit->EditMode() == edShamsiDate ? edit->text() : edit->MainValue();
    return {};
}

bool TForm_Exr_Opening::fFound(const QString &field) const
{
    const auto code = vCodes.constFind(field.toLower());
    return code != vCodes.cend() && !code->values.isEmpty();
}

void TForm_Exr_Opening::pSetText(const QString &field, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(fControl(field))) edit->setText(text);
}

void TForm_Exr_Opening::pResolve(const ExrOpeningField &field)
{
    Code &code = vCodes[field.field.toLower()];
    code.values.clear();
    code.name->clear();
    const QString typed = fText(field.field).trimmed();
    if (typed.isEmpty() || !field.list) return;
    const ExrCandidateCall call = field.list(*this);
    try {
        QSqlQuery q = fExrOpeningCandidate(call, typed);
        if (!q.next()) return;
        code.name->setText(q.value(0).toString());
        code.values = QJsonDocument::fromJson(q.value(1).toString().toUtf8()).object().toVariantMap();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    // The values that are fields of the window show there too (a leaf's series).
    for (auto it = code.values.cbegin(); it != code.values.cend(); ++it)
        if (it.key().compare(field.field, Qt::CaseInsensitive) != 0 && fField(it.key()))
            pSetText(it.key(), it.value().toString());
}

void TForm_Exr_Opening::pResolve(const QString &field)
{
    if (const ExrOpeningField *f = fField(field); f && f->type == ExrOpeningField::Type::Code) pResolve(*f);
}

int TForm_Exr_Opening::fRecNo() const
{
    if ((fEditing() && vNew) || ADO_Exportation->isEmpty()) return 0;
    return ADO_Exportation->value(QStringLiteral("RecNo")).toInt();
}

void TForm_Exr_Opening::pChanged(const ExrOpeningField &field)
{
    if (vFilling) return;
    if (field.type == ExrOpeningField::Type::Code) pResolve(field);
    if (!fEditing()) return;
    if (field.changed) field.changed(*this);
    pApplyEditable();
}

void TForm_Exr_Opening::pApplyEditable()
{
    const bool editing = fEditing();
    for (const ExrOpeningField &field : std::as_const(vKind.fields)) {
        const bool open = editing && (!field.editable || field.editable(*this));
        QWidget *control = fControl(field.field);
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setReadOnly(!open);
        else if (control)
            control->setEnabled(open);
        if (vCodes.contains(field.field.toLower()))
            if (auto *pick = findChild<QToolButton *>(QStringLiteral("BitBtn_") + field.field))
                pick->setEnabled(open);
    }
}

void TForm_Exr_Opening::AclFetchExecute()
{
    vFilling = true;
    TFormBase::AclFetchExecute();
    vFilling = false;
    // Codes found again against the lists as they stand, so a saved row's values go back as they are.
    for (const ExrOpeningField &field : std::as_const(vKind.fields))
        if (field.type == ExrOpeningField::Type::Code) {
            pResolve(field);
            Code &code = vCodes[field.field.toLower()];
            if (code.name->text().isEmpty() && !field.nameField.isEmpty() && !ADO_Exportation->isEmpty())
                code.name->setText(ADO_Exportation->asString(field.nameField));
        }
    pApplyEditable();
}

QVariantMap TForm_Exr_Opening::fRowValues() const
{
    QVariantMap row{{QStringLiteral("fiscalyear"), Session.FiscalYearStart}};
    row.insert(QStringLiteral("recno"), fRecNo());
    row.insert(QStringLiteral("drecno"), vNew ? 0 : ADO_Exportation->value(QStringLiteral("DRecNo")));
    for (const ExrOpeningField &field : std::as_const(vKind.fields)) {
        const QString key = field.field.toLower();
        const QVariant value = fValue(field.field);
        if (field.type == ExrOpeningField::Type::Code) {
            row.insert(key, value);
            const QVariantMap values = vCodes.value(key).values;
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                row.insert(it.key(), it.value());
        } else if (field.type == ExrOpeningField::Type::Lookup && !field.keys.isEmpty()) {
            const QStringList parts = value.toString().split(u':');
            for (int i = 0; i < field.keys.size() && parts.size() == field.keys.size(); ++i)
                row.insert(field.keys.at(i), parts.at(i));
        } else if (field.type == ExrOpeningField::Type::Digits) {
            row.insert(key, value.toString().isEmpty() ? QVariant() : QVariant(value.toLongLong()));
        } else if (field.type == ExrOpeningField::Type::Choice ||
                   field.type == ExrOpeningField::Type::Lookup) {
            if (value.toInt() >= 0) row.insert(key, value);
        } else if (field.type == ExrOpeningField::Type::Amount) {
            row.insert(key, value.toString().remove(u',').trimmed());
        } else {
            row.insert(key, value.toString().trimmed());
        }
    }
    return row;
}

void TForm_Exr_Opening::AclShowListExecute(const QString &name)
{
    const ExrOpeningField *field = name.isEmpty() ? nullptr : fField(name);
    if (!field)
        for (auto it = vControls.cbegin(); it != vControls.cend(); ++it)
            if (it.value()->hasFocus()) field = fField(it.key());
    if (!field || !fEditing()) return;
    // A choice with a list caption is picked from its values too (its name first).
    const bool choice = field->type == ExrOpeningField::Type::Choice && !field->listCaption.isEmpty();
    if (!choice && (field->type != ExrOpeningField::Type::Code || !field->list)) return;
    if (!fControl(field->field) || !fControl(field->field)->isEnabled()) return;
    if (auto *edit = qobject_cast<QLineEdit *>(fControl(field->field)); edit && edit->isReadOnly()) return;
    ExrCandidateCall call;
    if (choice) {
        call = fExrOpeningChoiceRows(field->choices);
    } else {
        call = field->pickList ? field->pickList(*this) : field->list(*this);
    }
    TForm_MultiList list(this);
    list.ColumnClear();
    const auto nameColumn = [&] {
        list.ColumnAdd(QStringLiteral("Name"), field->nameTitle, QStringLiteral("300"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    };
    if (choice) nameColumn();
    list.ColumnAdd(QStringLiteral("Code"), field->codeTitle, QStringLiteral("120"), QStringLiteral("Char"),
                   QStringLiteral("edNone"), QStringLiteral("30"));
    if (!choice) nameColumn();
    QStringList more;
    for (const ExrPickColumn &column : field->pickColumns) {
        list.ColumnAdd(column.field, column.title, column.width, column.type, QStringLiteral("edNone"),
                       QStringLiteral("30"));
        more << column.field;
    }
    try {
        list.FormInit(fExrOpeningPickSource(call, more), field->listCaption, QString(), call.values, false, 0,
                      0, false, true);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    list.ConfigForm(496);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    const QString code = list.ADO_MultiList->asString(QStringLiteral("Code"));
    if (auto *box = qobject_cast<QComboBox *>(fControl(field->field)))
        box->setCurrentIndex(box->findData(code.toInt()));
    else
        pSetText(field->field, code);
    fSetFocus(fControl(field->field));
}

void TForm_Exr_Opening::AclNewExecute()
{
    if (fVerbDenied(Verb::New) || fExrNoPersona()) return;
    TFormBase::AclNewExecute();
    for (const ExrOpeningField &field : std::as_const(vKind.fields))
        if (field.type == ExrOpeningField::Type::Choice)
            if (auto *box = qobject_cast<QComboBox *>(fControl(field.field))) box->setCurrentIndex(0);
    pApplyEditable();
}

bool TForm_Exr_Opening::fInUse()
{
    const QString used = ADO_Exportation->asString(QStringLiteral("Used"));
    if (used.isEmpty()) return false;
    pMsgError(used);
    return true;
}

void TForm_Exr_Opening::AclEditExecute()
{
    if (ADO_Exportation->isEmpty()) return;
    if (fVerbDenied(Verb::Edit) || fExrNoPersona() || fInUse()) return;
    const int recNo = ADO_Exportation->value(QStringLiteral("RecNo")).toInt();
    // True: another session holds the mark (its holder named).
    if (fExrLockDocument(QStringLiteral("Edit"), recNo)) return;
    vLockedRecNo = recNo;
    TFormBase::AclEditExecute();
    for (const ExrOpeningField &field : std::as_const(vKind.fields))
        pResolve(field.field);
    pApplyEditable();
}

void TForm_Exr_Opening::AclUndoExecute()
{
    TFormBase::AclUndoExecute();
    if (!fEditing()) {
        pReleaseLock();
        pApplyEditable();
    }
}

void TForm_Exr_Opening::pReleaseLock()
{
    if (vLockedRecNo) fExrLockDocument(QStringLiteral("Free"), vLockedRecNo);
    vLockedRecNo = 0;
}

void TForm_Exr_Opening::closeEvent(QCloseEvent *event)
{
    TFormBase::closeEvent(event);
    if (event->isAccepted()) pReleaseLock();
}

void TForm_Exr_Opening::pSave()
{
    const PgResult result = fExrSaveOpening(vKind.IndexDocument, fJson(fRowValues()));
    if (!result.ok()) {
        if (result.sqlState() != QLatin1String("TF001")) throw SqlError(result.error());
        // A refusal of one field: its words, and the cursor on it.
        pMsgError(result.error().section(u'\n', 0, 0).section(QStringLiteral("ERROR:"), -1).trimmed());
        fSetFocus(fControl(result.errorDetail()));
        throw ActionAborted();
    }
    vSavedRecNo = result.text(0, 0).toInt();
}

void TForm_Exr_Opening::pDelete()
{
    const int recNo = ADO_Exportation->value(QStringLiteral("RecNo")).toInt();
    if (fExrLockDocument(QStringLiteral("Edit"), recNo)) throw ActionAborted();
    vLockedRecNo = recNo;
    pExrDeleteOpening(vKind.IndexDocument, recNo);
}

QVariantList TForm_Exr_Opening::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Exr_Opening::pDone(Verb verb)
{
    Q_UNUSED(verb)
    pReleaseLock();
}

void TForm_Exr_Opening::pReadList()
{
    TFormBase::pReadList();
    pSumRial();
}

void TForm_Exr_Opening::pSumRial()
{
    Money sum;
    for (int row = 0; ADO_Exportation->isOpen() && row < ADO_Exportation->recordCount(); ++row)
        sum += Money::fromText(ADO_Exportation->valueAt(row, vKind.sumField).toString()).value_or(Money());
    Label_SumRial->setText(QStringLiteral("جمع مبلغ ريالي : ") + fFormatNumber(sum));
}

ExrOpeningField fExrOpeningField(const QString &field, const QString &caption, ExrOpeningField::Type type,
                                 std::function<bool(const TForm_Exr_Opening &)> editable)
{
    ExrOpeningField f;
    f.field = field;
    f.caption = caption;
    f.type = type;
    f.editable = std::move(editable);
    return f;
}

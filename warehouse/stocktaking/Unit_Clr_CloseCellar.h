#pragma once

// The year-end of the warehouses, one window for both ends: closing (kind 1160, "عمليات پايان دوره") issues
// or deletes each warehouse's closing document of the year; opening (kind 1001, "عمليات اتوماتيک اول
// دوره") issues or deletes the year's opening document from last year's closing. The documents, their
// rights and what depends on them are the server's.

#include "forms/FormBase.h"

#include <QList>
#include <functional>

class DataSet;
class QCheckBox;
class TMyDBGrid;

class TForm_Clr_CloseCellar : public TFormBase
{
    Q_OBJECT

public:
    TForm_Clr_CloseCellar(int kind, QWidget *parent = nullptr);

    DataSet *ADO_Cellar;
    DataSet *ADO_Object;
    // The inventory kinds, whose warehouses the closing lists.
    DataSet *ADO_Kind = nullptr;
    TMyDBGrid *MyDBGrid_Kind = nullptr;
    TMyDBGrid *MyDBGrid_Cellar;
    TMyDBGrid *MyDBGrid_Object;
    QCheckBox *CheckBox_NoBase;
    QCheckBox *CheckBox_Minus;
    QAction *AclClose;
    QAction *AclReClose;
    QAction *AclDocument = nullptr;

    void AclSearchExecute() override;
    // Issues the current warehouse's document of the kind.
    void AclCloseExecute();
    // Deletes it.
    void AclReCloseExecute();
    // The warehouse's closing document in its kind's window.
    void AclDocumentExecute();

private:
    int vKind;
    int fCellar() const;
    // The warehouses chosen in the list: the selected rows, or the current one.
    QList<int> fChosenCellars() const;
    // Runs the work for each chosen warehouse, each in its own transaction, and tells the refused ones;
    // true when any went through.
    bool fRunForCellars(const std::function<void(int cellar)> &work);
};

void pRegisterCloseCellarForms();

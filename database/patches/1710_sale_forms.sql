-- Sale forms, their structure and the suppliers. A form is written only through the Sal functions
-- (Sal.SP_SaveDefineForm, Sal.SP_SaveSetupForm, Sal.SP_DeleteDefineForm, the default and warehouse-kind
-- forms), which take the kind number under a lock and keep the form's document kind, inventory kinds and
-- voucher texts with it in one transaction. Its inventory kinds and the suppliers are written under their
-- rights by any writer, the rules held by triggers.

-- A kind names one form of a company, whoever allocates it.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineForm_Kind ON Sal.Tbl_DefineForm (Company, IndexKind);

-- What refers to a form: the sale documents (their supplier too), and the voucher texts of the forms.
ALTER TABLE Sal.Tbl_HeadDocument
    ADD COLUMN IF NOT EXISTS RefForm integer,
    ADD COLUMN IF NOT EXISTS RNPersona_Supplier integer,
    ADD COLUMN IF NOT EXISTS RNCompany_Supplier integer;
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_Form ON Sal.Tbl_HeadDocument (Company, RefForm);
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_Supplier
    ON Sal.Tbl_HeadDocument (Company, (coalesce(RNPersona_Supplier, RNCompany_Supplier)));
CREATE TABLE IF NOT EXISTS Sal.Tbl_DesAccounting (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefForm integer,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Sal.Tbl_DesAccounting ADD COLUMN IF NOT EXISTS RefForm integer;
CREATE INDEX IF NOT EXISTS Tbl_DesAccounting_Form ON Sal.Tbl_DesAccounting (Company, RefForm);
CREATE INDEX IF NOT EXISTS Tbl_DocumentNo_Form ON Sal.Tbl_DocumentNo (Company, RefForm);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DetailForm_Kind ON Sal.Tbl_DetailForm (Company, RefRecNo, RefCellarKind);

-- A supplier is one detail account, a person or a company, once per company.
ALTER TABLE Sal.Tbl_DefineSupplier DROP CONSTRAINT IF EXISTS Tbl_DefineSupplier_OneAccount;
ALTER TABLE Sal.Tbl_DefineSupplier ADD CONSTRAINT Tbl_DefineSupplier_OneAccount
    CHECK ((RNPersona IS NULL) <> (RNCompany IS NULL));
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineSupplier_Account
    ON Sal.Tbl_DefineSupplier (Company, (coalesce(RNPersona, RNCompany)));

-- The sale-form rights under the form's own, and the suppliers' under the sales processes.
SELECT Main.SP_AddRights('[[3073, 3072, "ايجاد", 5], [3074, 3072, "ويرايش", 4], [3075, 3072, "حذف", 4],
                          [3090, 3071, "معرفي تامین کنندگان", 4], [3091, 3090, "ايجاد", 5],
                          [3092, 3090, "حذف", 4]]');

-- Forms only through the functions; their kinds with the edit right; suppliers added and removed, never
-- changed in place. Every row is its company's alone, for reads too.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_DefineForm FROM tarvanel_user, PUBLIC;
GRANT SELECT ON Sal.Tbl_DefineForm, Sal.Tbl_DesAccounting TO tarvanel_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON Sal.Tbl_DetailForm TO tarvanel_user;
GRANT SELECT, INSERT, DELETE ON Sal.Tbl_DefineSupplier TO tarvanel_user;
REVOKE UPDATE, TRUNCATE ON Sal.Tbl_DefineSupplier FROM tarvanel_user, PUBLIC;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_DesAccounting FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DefineForm', 3073, 3074, 3075, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DetailForm', 3074, 3074, 3074, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DefineSupplier', 3091, 3091, 3092, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DesAccounting', NULL, NULL, NULL, 'Company', true);

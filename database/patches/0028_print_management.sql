-- Print management: each report's template name and caption; a template row may not repeat the
-- description of another row of its report, and a report has at most one default template. The checks
-- wait for the commit, so a save may swap descriptions or the default between rows.
ALTER TABLE Tbl_Main_PrintManagement
    ADD COLUMN FormName varchar(100),
    ADD COLUMN FormCaption varchar(100);

ALTER TABLE Tbl_Main_DetailPrintManagement
    ADD CONSTRAINT Uq_Main_DetailPrintManagement_Des UNIQUE (Company, CodeManagement, Des)
        DEFERRABLE INITIALLY DEFERRED,
    ADD CONSTRAINT Ex_Main_DetailPrintManagement_Default
        EXCLUDE USING btree (Company WITH =, CodeManagement WITH =) WHERE (PrintDefault = 1)
        DEFERRABLE INITIALLY DEFERRED;

-- Every user's printing registers the reports of the modules; the window's edits are guarded by right 14.
GRANT INSERT, UPDATE, DELETE ON Tbl_Main_PrintManagement, Tbl_Main_DetailPrintManagement TO tarvanel_user;

-- The budget voucher's files are one of the tables users write directly (through the shared attachment
-- window) with no rights in the catalogue: the table's own trigger asks the voucher's rights and that the
-- user sees the voucher, as its comment now says.
COMMENT ON TABLE dbo.Tbl_Bud_AttachFileDocument IS
    'Attached files of budget vouchers, written directly by users through the shared attachment window: no rights in the table catalogue; dbo.Trg_Bud_AttachFileDocument asks the voucher''s rights (7114 to add or replace, 7114 or 7115 to remove) and that the user sees the voucher, and keeps the voucher''s count of files.';

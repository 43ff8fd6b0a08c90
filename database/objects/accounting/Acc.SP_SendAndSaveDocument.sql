-- Posts one voucher for another module, inside the caller's transaction, so that the caller writes the
-- voucher's reference back into its documents in the same transaction (a failure anywhere leaves neither).
--
-- Arguments:
--   p_company, p_fiscalyear (start date of the year, "yyyy/mm/dd"), p_documentdate ("yyyy/mm/dd"),
--   p_issuantid: the posting user, the session's own user (0 for a member company's voucher sent to its
--     main company, code 119, which only the group's transfer function posts);
--   p_codedocument: the posting code, which is the voucher species and names the module: its row of
--     Acc.Tbl_PostingModules gives the module's mark (BuildID) and the right the user needs (the known
--     codes: 105 sales, 114 sales returns, 118 service purchases, 112 warehouse, 113 fixed assets,
--     106 payroll, 111 treasury, 117 loan fund, each added by its module);
--   p_attach: number of attachments (kept for code 111 only); p_sort: 1 orders the lines credit, debit,
--     Moein code (sales, warehouse, purchases, treasury), else the lines keep the order they are sent in;
--   p_rarm: the branch; below 1 takes the company's first active branch (none: no branch);
--   p_documentdes, p_selected: the voucher's description and its "selected" flag (1/0);
--   p_documents: the source documents, a jsonb array of {"RecNo": key, "Kind": the module's document kind
--     (0 when the module has one kind)}; keys of 0 or less are ignored;
--   p_lines: the voucher lines, a jsonb array as dbo.Fun_Acc_VoucherLines reads it (amounts as numbers).
-- The staged form, executed only by the owner's functions (the modules' sends), takes in place of p_lines a
-- module's staging table, the company and the user whose staged lines it posts, in AutoNumber order, read
-- from the table as Acc.Fun_StagedVoucherLines would send them (the description with the supplementary
-- description appended); everything else is the same.
-- Refusals, raised in this order with these messages (nothing is written):
--   a user other than the session's, or of another company: "کاربر نامعتبر است";
--   a posting code with no row: "سیستم ارسال کننده سند تعریف نشده است";
--   a user without the code's right: "شما مجوز دسترسی به این قسمت را ندارید";
--   a closing voucher in the year: "سند اختتامیه در سال جاری صادر شده امکان صدور سند نیست";
--   a final voucher dated after the posting date: "در اين تاريخ اسناد قطعي شده است و امکان اضافه کردن نيست";
--   vouchers being renumbered (the renumbering holds the advisory lock (company,
--     hashtext('tbl_acc_ha_transaction')) while it runs): "اسناد در حال شماره گذاری می باشند";
--   no numbering range of kind 400 with start > 0 and start < end: dbo.Fun_Acc_NumberingUnset();
--   a date outside the fiscal year: "تاريخ وارد شده در محدوده سال مالي نمي باشد";
--   a branch that is not the company's (its voucher could be taken back by nobody), or, under a code whose
--     row asks it (UserArmOnly), one the user may not post on: "کاربر به شعبه دسترسی ندارد";
--   no source document, or one already in a voucher of this module, or debit and credit totals not equal:
--     "اسناد انتخابی وضعیت صدور سند را ندارند" (payroll's unequal totals: "سناد انتخابی تراز نمی باشند");
--   a line that breaks its Moein's tokens: "در ردیف(n)" and the message of dbo.Fun_Acc_CheckVoucherLine;
--   the range used up: the message of dbo.Fun_Acc_NextVoucherNumbers;
--   debit and credit sums of the voucher apart by 0.001 or more: "سند برای موقت شدن تراز نمی باشد".
-- Result: one row with the new voucher's RecNo, DocumentNo, AdvertNo and DaysNo. The voucher is temporary (state 2); its lines carry the codes of
-- their Moein, detail account, cost centre and project; its numbers come under the shared numbering lock
-- as the voucher save takes them; the documents are recorded against it (Acc.Tbl_PostedDocuments).
DROP FUNCTION IF EXISTS Acc.SP_SendAndSaveDocument(integer, varchar, varchar, integer, integer, integer, integer,
                                                   integer, text, integer, jsonb, jsonb);
CREATE FUNCTION Acc.SP_SendAndSaveDocument(
    p_company integer, p_fiscalyear varchar, p_documentdate varchar, p_issuantid integer, p_codedocument integer,
    p_attach integer, p_sort integer, p_rarm integer, p_documentdes text, p_selected integer, p_documents jsonb,
    p_lines jsonb)
RETURNS TABLE (RecNo integer, DocumentNo integer, AdvertNo integer, DaysNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY SELECT * FROM Acc.SP_SendAndSaveLines(
        p_company, p_fiscalyear, p_documentdate, p_issuantid, p_codedocument, p_attach, p_sort, p_rarm,
        p_documentdes, p_selected, p_documents, p_lines, NULL, NULL, NULL);
END $$;

REVOKE ALL ON FUNCTION Acc.SP_SendAndSaveDocument(integer, varchar, varchar, integer, integer, integer, integer,
                                                  integer, text, integer, jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_SendAndSaveDocument(integer, varchar, varchar, integer, integer, integer,
                                                     integer, integer, text, integer, jsonb, jsonb)
    TO tarvanel_user;

-- The staged form: the table's own columns by name, as a definer function reads them, so no user role has it.
CREATE OR REPLACE FUNCTION Acc.SP_SendAndSaveDocument(
    p_company integer, p_fiscalyear varchar, p_documentdate varchar, p_issuantid integer, p_codedocument integer,
    p_attach integer, p_sort integer, p_rarm integer, p_documentdes text, p_selected integer, p_documents jsonb,
    p_staged regclass, p_stagedcompany integer, p_stageduser integer)
RETURNS TABLE (RecNo integer, DocumentNo integer, AdvertNo integer, DaysNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY SELECT * FROM Acc.SP_SendAndSaveLines(
        p_company, p_fiscalyear, p_documentdate, p_issuantid, p_codedocument, p_attach, p_sort, p_rarm,
        p_documentdes, p_selected, p_documents, NULL, p_staged, p_stagedcompany, p_stageduser);
END $$;
REVOKE ALL ON FUNCTION Acc.SP_SendAndSaveDocument(integer, varchar, varchar, integer, integer, integer, integer,
                                                  integer, text, integer, jsonb, regclass, integer, integer)
    FROM PUBLIC;

COMMENT ON FUNCTION Acc.SP_SendAndSaveDocument(integer, varchar, varchar, integer, integer, integer, integer,
                                               integer, text, integer, jsonb, jsonb) IS
    'Posts a temporary voucher for another module from typed lines and its source documents, in the caller''s transaction; the contract is in the file''s head.';
COMMENT ON FUNCTION Acc.SP_SendAndSaveDocument(integer, varchar, varchar, integer, integer, integer, integer,
                                               integer, text, integer, jsonb, regclass, integer, integer) IS
    'Posts a temporary voucher for another module from its staging table''s lines and its source documents, in the caller''s transaction; the contract is in the file''s head. Called by the modules'' sends.';

-- Writes a temporary voucher (state 2, BuildID 2) of the year-end tools from the rows the caller made in
-- pg_temp.Tmp_Acc_CloseRows (Ordinal, accounts, Debtor, Creditor, RNValuta, VDebtor, VCreditor, groups): the
-- numbers next in the year's range under the shared numbering lock, keys from the key counters, the lines
-- in row order with the codes of their Moeins; refused without a numbering range. Runs in the caller's
-- transaction, which has made its other checks.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_WriteYearEndVoucher(
    p_company integer, p_userid integer, p_fiscalyear varchar, p_documentdate varchar, p_arm integer,
    p_species integer, p_systemdocument integer, p_documentdes text, p_des text,
    OUT RecNo integer, OUT AdvertNo integer)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_start integer;
    v_last integer;
    v_document integer;
    v_days integer;
    v_debit numeric;
    v_vdebit numeric;
    v_lines integer;
    v_first_key integer;
BEGIN
    SELECT r.StartNumber, r.EndNumber INTO v_start, v_last FROM dbo.Fun_Acc_VoucherRange(p_company, p_fiscalyear) r;
    IF coalesce(v_start, 0) = 0 THEN
        RAISE EXCEPTION '%', dbo.Fun_Acc_NumberingUnset() USING ERRCODE = 'check_violation';
    END IF;
    SELECT n.DocumentNo, n.AdvertNo, n.DaysNo INTO v_document, AdvertNo, v_days
      FROM dbo.Fun_Acc_NextVoucherNumbers(p_company, p_fiscalyear, p_documentdate, v_start, v_last) n;
    SELECT coalesce(sum(r.Debtor), 0), coalesce(sum(r.VDebtor), 0), count(*) INTO v_debit, v_vdebit, v_lines
      FROM pg_temp.Tmp_Acc_CloseRows r;
    RecNo := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Acc_HeadDocumentAccounting');
    INSERT INTO Tbl_Acc_HeadDocumentAccounting
        (RecNo, Company, DocumentNo, FiscalYear, DocumentDate, AdvertNo, DaysNo, CodeDocumentSpecies,
         DocumentStateNo, SystemDocument, IssuantID, SeconderID, BuildID, RNArm, DocumentDes, isBusy, Tot, VTot)
    VALUES (SP_Acc_WriteYearEndVoucher.RecNo, p_company, v_document, p_fiscalyear, p_documentdate,
            SP_Acc_WriteYearEndVoucher.AdvertNo, v_days, p_species, 2, p_systemdocument, p_userid, 0, 2,
            nullif(p_arm, 0), p_documentdes, 0, v_debit, v_vdebit);

    v_first_key := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Acc_DetailDocumentAccounting', v_lines);
    INSERT INTO Tbl_Acc_DetailDocumentAccounting
        (Company, DRecNo, RefRecNo, Row, RNMoein, CodeMoein, RNOther, RNPersona, RNCompany, RNCredibility,
         RNAccountBank, RNCellar, RNAsset, RNCash, RNSaleGroupObject, RNSaleGroupCustomer, RNCostcenter, RNProject,
         Des, Debtor, Creditor, RNValuta, VDebtor, VCreditor, CurEqualRate, DRNArm, RNGroupFormal,
         RNGroupCostFormal, RNGroupProjectFormal)
    SELECT p_company, v_first_key - 1 + row_number() OVER (ORDER BY r.Ordinal), SP_Acc_WriteYearEndVoucher.RecNo,
           row_number() OVER (ORDER BY r.Ordinal), r.RNMoein, m.CodeMoein, r.RNOther, r.RNPersona, r.RNCompany,
           r.RNCredibility, r.RNAccountBank, r.RNCellar, r.RNAsset, r.RNCash, r.RNSaleGroupObject,
           r.RNSaleGroupCustomer, r.RNCostcenter, r.RNProject, p_des, r.Debtor, r.Creditor, r.RNValuta, r.VDebtor,
           r.VCreditor,
           CASE WHEN r.VDebtor > 0 THEN round(r.Debtor / r.VDebtor, 4)
                WHEN r.VCreditor > 0 THEN round(r.Creditor / r.VCreditor, 4) ELSE 0 END,
           nullif(p_arm, 0), r.RNGroupFormal, r.RNGroupCostFormal, r.RNGroupProjectFormal
      FROM pg_temp.Tmp_Acc_CloseRows r
      JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = r.RNMoein;
END $$;

REVOKE ALL ON FUNCTION dbo.SP_Acc_WriteYearEndVoucher(integer, integer, varchar, varchar, integer, integer,
                                                      integer, text, text) FROM PUBLIC;
-- Only the year-end functions, which check their own rights, write through it.
REVOKE EXECUTE ON FUNCTION dbo.SP_Acc_WriteYearEndVoucher(integer, integer, varchar, varchar, integer, integer,
                                                          integer, text, text) FROM tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_WriteYearEndVoucher IS
    'Writes a year-end tool''s voucher from pg_temp.Tmp_Acc_CloseRows; called by SP_Acc_CloseAccount and SP_Acc_StartAndEndDocument.';

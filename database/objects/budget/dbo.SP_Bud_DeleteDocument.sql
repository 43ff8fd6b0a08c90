-- Deletes a budget voucher of the session's company with its lines and what the lines carry (their
-- decomposition and cash-circuit rows), in the caller's transaction: right 7115 and the rules of
-- dbo.Fun_Bud_ChangeableDocument. A voucher issued from forecasts is refused here: it goes back through the
-- take-back that clears the forecast days' marks with it.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_DeleteDocument(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 7115);
    PERFORM dbo.Fun_Bud_ChangeableDocument(p_company, p_recno, true);
    DELETE FROM Tbl_Bud_Decomposition x
     USING Tbl_Bud_DetailDocumentAccounting d
     WHERE d.Company = p_company AND d.RefRecNo = p_recno AND x.Company = d.Company AND x.DRecNo = d.DRecNo;
    DELETE FROM Tbl_Bud_CashCircuit x
     USING Tbl_Bud_DetailDocumentAccounting d
     WHERE d.Company = p_company AND d.RefRecNo = p_recno AND x.Company = d.Company AND x.DRecNo = d.DRecNo;
    DELETE FROM Tbl_Bud_DetailDocumentAccounting d WHERE d.Company = p_company AND d.RefRecNo = p_recno;
    DELETE FROM Tbl_Bud_HeadDocumentAccounting h WHERE h.Company = p_company AND h.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_DeleteDocument(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_DeleteDocument(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_DeleteDocument IS
    'Deletes a budget voucher with its lines in the caller transaction. Called by the budget voucher window.';

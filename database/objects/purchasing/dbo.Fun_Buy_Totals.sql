-- The totals under a purchase invoice's rows: the invoice amounts and their currency amounts of the session
-- user's staging rows (what is being edited), and, for a stored invoice, from its price rows: discounts with
-- statutory deductions, value added tax with duties, and the rows' cost plus additions less deductions.
-- All 0, and Shown false, for a user who may not see amounts (2150); a stored invoice's figures only for a
-- user who may view its warehouse's documents.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_Totals(p_recno integer,
                                              OUT SumPrice numeric, OUT SumPriceEx numeric, OUT SumDud numeric,
                                              OUT SumAdd numeric, OUT SumTot numeric, OUT Shown boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_deductions numeric;
BEGIN
    Shown := dbo.Fun_Buy_ShowsPrices();
    SumPrice := 0; SumPriceEx := 0; SumDud := 0; SumAdd := 0; SumTot := 0;
    IF NOT Shown THEN
        RETURN;
    END IF;
    SELECT coalesce(sum(t.TotRepair), 0) INTO SumPrice FROM Tbl_Clr_TempExportation t
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID;
    SELECT coalesce(sum(x.TotValuta), 0) INTO SumPriceEx FROM Tbl_Clr_TempExportation t
      JOIN Tbl_Clr_DetailPrice x ON x.Company = t.Company AND x.RefRecNo = t.DRecNo AND x.IndexKind = 2
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.DRecNo > 0;
    SELECT coalesce(sum(coalesce(x.RialDiscountGeneric, 0) + coalesce(x.RialDiscount, 0)
                        + coalesce(x.RialCentDiscount, 0)), 0),
           coalesce(sum(coalesce(x.RialTax, 0) + coalesce(x.RialToll, 0)), 0),
           coalesce(sum(x.Tot), 0), coalesce(sum(x.StatutoryDeductions), 0)
      INTO SumDud, SumAdd, SumTot, v_deductions
      FROM Tbl_Clr_HeadDocument h
      JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      JOIN Tbl_Clr_DetailPrice x ON x.Company = d.Company AND x.RefRecNo = d.DRecNo AND x.IndexKind = 2
     WHERE h.Company = v_actor.Company AND h.RecNo = p_recno AND h.IndexDocument = 1169
       AND (Main.Fun_IsInstallationRole()
            OR h.RNCellar IN (SELECT u.RecNo FROM Clr.Fun_UserCellars('ViewDocument') u));
    SumDud := SumDud + v_deductions;
    SumTot := SumTot + SumAdd - v_deductions;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_Totals(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_Totals(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_Totals IS
    'The totals of a purchase invoice for a user who may see amounts. Called by BuyDailyDocumentsData::fTotals.';

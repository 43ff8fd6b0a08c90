-- Withholds contract deductions on a service purchase document and spreads their total over its rows'
-- actual prices (RialDiscountGeneric), in proportion to each row's net amount, in the caller's transaction
-- as one step (right 2106; the document visible to the user, locked, at the state the window loaded):
-- - p_deductions: [{"advertrecno": deduction, "sumdeductions": amount}, ...], each a deduction of the
--   document's contract, chosen once, its amount in whole units between 0 and its percentage of the
--   document's net amount; null keeps the deductions the document withholds and spreads them again;
-- - refused when a row of the document is posted (every row, not one), a row has no actual price, or the
--   total is not above 0 or passes the document's net amount;
-- - the shares keep every rial: each row its whole share, the rials left over one each to the rows with
--   the largest fractions (the earlier row first), so they add up to the total.
-- The withheld deductions replace the document's (IndexCost 2, by amount). Returns the total.
DROP FUNCTION IF EXISTS dbo.SP_Buy_AllocateDeductions(integer, integer, jsonb);
CREATE FUNCTION dbo.SP_Buy_AllocateDeductions(p_recno integer, p_loaded_state integer, p_deductions jsonb)
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    h Tbl_Buy_HeadDocument%ROWTYPE;
    v_base numeric;
    v_total numeric;
BEGIN
    PERFORM Clr.SP_RequireRight(2106);
    h := dbo.Fun_Buy_LockPricedDocument(v_company, v_actor.UserID, p_recno, p_loaded_state);
    PERFORM dbo.SP_Buy_RequireDeductible(v_company, h);

    v_base := dbo.Fun_Buy_DeductionBase(v_company, p_recno);
    v_total := dbo.SP_Buy_ChosenDeductions(v_company, h.IndexDocument, p_recno,
                                           CASE WHEN h.TypeBase = 1 THEN h.RefDocument END, p_deductions, v_base);
    PERFORM Main.SP_RequireOwnTempTable('tmp_buy_deductions');
    UPDATE Tbl_Buy_DetailPrice x SET RialDiscountGeneric = s.Share
      FROM (SELECT array_agg(p.RecNo ORDER BY d.Row, p.RecNo) AS Keys, array_agg(p.SumTot ORDER BY d.Row, p.RecNo) AS Weights,
                   array_agg(d.Row ORDER BY d.Row, p.RecNo) AS Orders
              FROM Tbl_Buy_DetailDocument d
              JOIN Tbl_Buy_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
             WHERE d.Company = v_company AND d.RefRecNo = p_recno) l
     CROSS JOIN LATERAL dbo.Fun_Buy_SpreadShares(v_total, l.Keys, l.Weights, l.Orders) s
     WHERE x.Company = v_company AND x.RecNo = s.Key;

    DELETE FROM Tbl_Buy_SelectDeductionsTreaty s
     WHERE s.Company = v_company AND s.RefRecNo = p_recno AND s.IndexDocument = h.IndexDocument;
    INSERT INTO Tbl_Buy_SelectDeductionsTreaty (Company, RefRecNo, IndexDocument, AdvertRecNo, AdvertIndex, Rate,
                                                IndexCost, SumDeductions)
    SELECT v_company, p_recno, h.IndexDocument, t.AdvertRecNo, NULL, t.Rate, 2, t.Amount FROM Tmp_Buy_Deductions t;
    DROP TABLE Tmp_Buy_Deductions;
    RETURN v_total;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_AllocateDeductions(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_AllocateDeductions(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_AllocateDeductions IS
    'Withholds contract deductions on a service purchase document and spreads them over its actual prices to the rial, one step under the document lock. Called by BuyServicePricing::fAllocateDeductions.';

-- Withholds the contract deductions of a purchase invoice (its header's RefTreaty) and spreads their total
-- over its rows' actual prices (StatutoryDeductions), in proportion to each row's cost, to the rial (the
-- rials left over to the largest fractions), in the caller's transaction as one step: right 2150 for the
-- session's own user and company; the invoice locked, at the state the window loaded, confirmed or priced;
-- refused when any of its rows is posted (every row, not one), a row has no actual price, or the total is
-- not above 0 or passes the invoice's cost. The deductions chosen are checked as the service purchase's
-- (dbo.SP_Buy_ChosenDeductions; null spreads the withheld ones again) and replace the invoice's
-- (IndexCost 2, by amount). Returns the total.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_AllocateInvoiceDeductions(p_recno integer, p_loaded_state integer,
                                                                p_deductions jsonb)
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    h Tbl_Clr_HeadDocument%ROWTYPE;
    v_base numeric;
    v_total numeric;
BEGIN
    PERFORM Clr.SP_RequireRight(2150);
    h := dbo.Fun_Buy_LockDeductedInvoice(v_company, v_actor.UserID, p_recno, p_loaded_state, false);
    v_base := coalesce((SELECT sum(p.SumTot) FROM Tbl_Clr_DetailDocument d
                          JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
                         WHERE d.Company = v_company AND d.RefRecNo = p_recno), 0);
    IF v_base <= 0 THEN
        RAISE EXCEPTION '%', 'مقادیر مبنای تسهیم صحیح نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    v_total := dbo.SP_Buy_ChosenDeductions(v_company, h.IndexDocument, p_recno, h.RefTreaty, p_deductions, v_base);
    PERFORM Main.SP_RequireOwnTempTable('tmp_buy_deductions');
    -- The shares are pricing's own write, also on a row the voucher has partly taken.
    PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
    UPDATE Tbl_Clr_DetailPrice x SET StatutoryDeductions = s.Share
      FROM (SELECT array_agg(p.RecNo ORDER BY d.Row, p.RecNo) AS Keys, array_agg(p.SumTot ORDER BY d.Row, p.RecNo) AS Weights,
                   array_agg(d.Row ORDER BY d.Row, p.RecNo) AS Orders
              FROM Tbl_Clr_DetailDocument d
              JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
             WHERE d.Company = v_company AND d.RefRecNo = p_recno) l
     CROSS JOIN LATERAL dbo.Fun_Buy_SpreadShares(v_total, l.Keys, l.Weights, l.Orders) s
     WHERE x.Company = v_company AND x.RecNo = s.Key;
    PERFORM Main.SP_SwitchRule('Clr.PricingState', false);
    DELETE FROM Tbl_Buy_SelectDeductionsTreaty s
     WHERE s.Company = v_company AND s.RefRecNo = p_recno AND s.IndexDocument = h.IndexDocument;
    INSERT INTO Tbl_Buy_SelectDeductionsTreaty (Company, RefRecNo, IndexDocument, AdvertRecNo, AdvertIndex, Rate,
                                                IndexCost, SumDeductions)
    SELECT v_company, p_recno, h.IndexDocument, t.AdvertRecNo, NULL, t.Rate, 2, t.Amount FROM Tmp_Buy_Deductions t;
    DROP TABLE Tmp_Buy_Deductions;
    RETURN v_total;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_AllocateInvoiceDeductions(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_AllocateInvoiceDeductions(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_AllocateInvoiceDeductions IS
    'Withholds contract deductions on a purchase invoice and spreads them over its actual prices to the rial, one step under the invoice lock.';

-- The one spread of contract deductions, for a service purchase document (p_goods false: its actual prices'
-- RialDiscountGeneric) and a purchase invoice (true: StatutoryDeductions), its caller having checked the
-- right and locked the document: the deductions chosen checked against the contract p_treaty and the
-- document's actual cost (dbo.SP_Buy_ChosenDeductions; null spreads the withheld ones again), their total
-- spread over the rows by cost to the rial (dbo.Fun_Buy_SpreadShares), the withheld deductions replaced
-- (IndexCost 2, by amount). With p_clear every share goes back to 0 and the withheld deductions are
-- deleted instead. Returns the total.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_SpreadDeductions(p_company integer, p_kind integer, p_recno integer,
                                                       p_treaty integer, p_deductions jsonb, p_goods boolean,
                                                       p_clear boolean DEFAULT false)
RETURNS numeric LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_base numeric := 0;
    v_total numeric := 0;
    v_keys integer[];
    v_weights numeric[];
    v_orders integer[];
BEGIN
    IF p_goods THEN
        SELECT array_agg(p.RecNo ORDER BY d.Row, p.RecNo), array_agg(p.SumTot ORDER BY d.Row, p.RecNo),
               array_agg(d.Row ORDER BY d.Row, p.RecNo)
          INTO v_keys, v_weights, v_orders
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
         WHERE d.Company = p_company AND d.RefRecNo = p_recno;
    ELSE
        SELECT array_agg(p.RecNo ORDER BY d.Row, p.RecNo), array_agg(p.SumTot ORDER BY d.Row, p.RecNo),
               array_agg(d.Row ORDER BY d.Row, p.RecNo)
          INTO v_keys, v_weights, v_orders
          FROM Tbl_Buy_DetailDocument d
          JOIN Tbl_Buy_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2
         WHERE d.Company = p_company AND d.RefRecNo = p_recno;
    END IF;
    IF NOT p_clear THEN
        v_base := coalesce((SELECT sum(w) FROM unnest(v_weights) w), 0);
        IF p_goods AND v_base <= 0 THEN
            RAISE EXCEPTION '%', 'مقادیر مبنای تسهیم صحیح نمی باشد.' USING ERRCODE = 'check_violation';
        END IF;
        v_total := dbo.SP_Buy_ChosenDeductions(p_company, p_kind, p_recno, p_treaty, p_deductions, v_base);
        PERFORM Main.SP_RequireOwnTempTable('tmp_buy_deductions');
    END IF;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Buy_DeductionShares (Key integer, Share numeric) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('tmp_buy_deductionshares');
    DELETE FROM Tmp_Buy_DeductionShares;
    IF p_clear THEN
        INSERT INTO Tmp_Buy_DeductionShares SELECT k, 0 FROM unnest(v_keys) k;
    ELSE
        INSERT INTO Tmp_Buy_DeductionShares
        SELECT s.Key, s.Share FROM dbo.Fun_Buy_SpreadShares(v_total, v_keys, v_weights, v_orders) s;
    END IF;
    IF p_goods THEN
        -- The shares are pricing's own write, also on a row the voucher has partly taken.
        PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
        UPDATE Tbl_Clr_DetailPrice x SET StatutoryDeductions = s.Share
          FROM Tmp_Buy_DeductionShares s
         WHERE x.Company = p_company AND x.RecNo = s.Key AND x.StatutoryDeductions IS DISTINCT FROM s.Share;
        PERFORM Main.SP_SwitchRule('Clr.PricingState', false);
    ELSE
        UPDATE Tbl_Buy_DetailPrice x SET RialDiscountGeneric = s.Share
          FROM Tmp_Buy_DeductionShares s
         WHERE x.Company = p_company AND x.RecNo = s.Key AND x.RialDiscountGeneric IS DISTINCT FROM s.Share;
    END IF;
    DELETE FROM Tbl_Buy_SelectDeductionsTreaty s
     WHERE s.Company = p_company AND s.RefRecNo = p_recno AND s.IndexDocument = p_kind;
    IF NOT p_clear THEN
        INSERT INTO Tbl_Buy_SelectDeductionsTreaty (Company, RefRecNo, IndexDocument, AdvertRecNo, AdvertIndex, Rate,
                                                    IndexCost, SumDeductions)
        SELECT p_company, p_recno, p_kind, t.AdvertRecNo, NULL, t.Rate, 2, t.Amount FROM Tmp_Buy_Deductions t;
        DROP TABLE Tmp_Buy_Deductions;
    END IF;
    RETURN v_total;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SpreadDeductions(integer, integer, integer, integer, jsonb, boolean, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Buy_SpreadDeductions IS
    'Spreads or takes back the contract deductions of a service purchase document or a purchase invoice over its actual prices. Called by dbo.SP_Buy_AllocateDeductions, dbo.SP_Buy_AllocateInvoiceDeductions, dbo.SP_Buy_RemoveDeductions and dbo.SP_Buy_RemoveInvoiceDeductions.';

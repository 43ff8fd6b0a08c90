-- The states that pricing gives document rows and their headers, for a set of rows at once. A row that
-- received valuations (p_amounts: the amount its new unposted stock-card rows add) goes to priced (3) when
-- it stood at 3 or lower, and a posted row (5) that received a non-zero amount to 4. Then the headers of
-- those rows in the fiscal year (kinds up to 1160): 3 with the pricer when every row is 3, 4 when any row is
-- 4, 5 when every row is 5. Row statements move no stock, so the stock trigger stands aside for them.
-- Inside a batch (Clr.Fun_PricingDeferred) the states wait for the batch's write, once for all its items.
-- A document whose rows and header change here moves its record version once: the family's triggers pass
-- for both statements, and the documents they changed move after.
CREATE OR REPLACE FUNCTION Clr.SP_SetIndexState(p_company integer, p_user integer, p_fiscal varchar,
                                                p_rows integer[], p_amounts numeric[])
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_heads integer[];
    v_moved integer[];
BEGIN
    IF coalesce(cardinality(p_rows), 0) = 0 THEN
        RETURN;
    END IF;
    IF Clr.Fun_PricingDeferred() THEN
        PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingStates');
        INSERT INTO Tmp_Clr_PricingStates (Company, UserID, Fiscal, Rows, Amounts)
        VALUES (p_company, p_user, p_fiscal, p_rows, p_amounts);
        RETURN;
    END IF;
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', true);
    -- A posted row priced again is part posted (5 to 4): pricing's own move.
    PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
    -- (states alone: the rules that keep items, units and quantities have nothing to look at)
    PERFORM Main.SP_SwitchRule('Clr.StateOnly', true);
    PERFORM Main.SP_SwitchRule('Main.RecordVersion.clr.document', true);
    WITH r AS (SELECT u.DRecNo, sum(u.Amount) AS Amount FROM unnest(p_rows, p_amounts) AS u(DRecNo, Amount)
                GROUP BY u.DRecNo),
         u AS (UPDATE Tbl_Clr_DetailDocument d
                  SET DIndexState = CASE WHEN d.DIndexState <= 3 THEN 3 ELSE 4 END
                 FROM r
                WHERE d.Company = p_company AND d.DRecNo = r.DRecNo
                  AND (d.DIndexState < 3 OR (d.DIndexState = 5 AND r.Amount <> 0))
               RETURNING d.RefRecNo)
    SELECT array_agg(u.RefRecNo) INTO v_moved FROM u;
    PERFORM Main.SP_SwitchRule('Clr.StateOnly', false);
    PERFORM Main.SP_SwitchRule('Clr.PricingState', false);
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', false);
    SELECT array_agg(DISTINCT d.RefRecNo) INTO v_heads
      FROM Tbl_Clr_DetailDocument d WHERE d.Company = p_company AND d.DRecNo = ANY (p_rows);
    v_moved := v_moved || Clr.SP_SetHeadState(p_company, p_user, p_fiscal, v_heads);
    PERFORM Main.SP_SwitchRule('Main.RecordVersion.clr.document', false);
    PERFORM Main.SP_MoveRecordVersions('clr.document', p_company, v_moved::text[]);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SetIndexState(integer, integer, varchar, integer[], numeric[]) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_SetIndexState IS
    'Sets the states of priced document rows and of their headers. Called by the pricing engines.';

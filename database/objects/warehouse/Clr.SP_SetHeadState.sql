-- Headers of the fiscal year (kinds up to 1160) follow their rows: 3 with the pricer when every row is 3,
-- 4 when any row is 4, 5 when every row is 5, and 2 without pricer when a row stands below 3. Returns the
-- headers whose state it set.
DROP FUNCTION IF EXISTS Clr.SP_SetHeadState(integer, integer, varchar, integer[]);
CREATE FUNCTION Clr.SP_SetHeadState(p_company integer, p_user integer, p_fiscal varchar, p_heads integer[])
RETURNS integer[] LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_set integer[];
BEGIN
    -- Headers follow their rows either way: pricing's own move.
    PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
    -- (states and the pricer alone: a base document's kept parts do not move)
    PERFORM Main.SP_SwitchRule('Clr.StateOnly', true);
    WITH u AS (
    UPDATE Tbl_Clr_HeadDocument h
       SET IndexState = s.State,
           PricerID = CASE WHEN s.State = 3 THEN p_user WHEN s.State = 2 THEN 0 ELSE h.PricerID END
      FROM (SELECT d.RefRecNo, CASE WHEN bool_and(d.DIndexState = 3) THEN 3
                                    WHEN bool_or(d.DIndexState = 4) THEN 4
                                    WHEN bool_and(d.DIndexState = 5) THEN 5
                                    WHEN bool_or(d.DIndexState < 3) THEN 2 END AS State
              FROM Tbl_Clr_DetailDocument d
             WHERE d.Company = p_company AND d.RefRecNo = ANY (p_heads)
             GROUP BY d.RefRecNo) s
     WHERE h.Company = p_company AND h.RecNo = s.RefRecNo AND h.FiscalYear = p_fiscal AND h.IndexDocument <= 1160
       AND s.State IS NOT NULL AND h.IndexState > 1 AND h.IndexState IS DISTINCT FROM s.State
    RETURNING h.RecNo)
    SELECT array_agg(u.RecNo) INTO v_set FROM u;
    PERFORM Main.SP_SwitchRule('Clr.StateOnly', false);
    PERFORM Main.SP_SwitchRule('Clr.PricingState', false);
    RETURN coalesce(v_set, '{}');
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SetHeadState(integer, integer, varchar, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_SetHeadState IS
    'Sets the pricing states of warehouse document headers from their rows. Called by Clr.SP_SetIndexState and Clr.SP_ObjectPrice_Rollback.';

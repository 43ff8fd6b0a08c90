-- A service purchase document's state from its rows after a pricing step, with its total of actual invoice
-- amounts: some row posted (4 or 5) and not all, 4 (voucher incomplete); every row posted, 5; else some row
-- not priced (1, 2), 2 with no pricer; else (every row priced, or none) 3 with the user its pricer. So 4
-- means partly posted only, never partly priced. In the pricing step's transaction, its rule switched off
-- by the caller. Returns the state.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_PricedStates(p_company integer, p_recno integer, p_user integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r record;
    v_state integer;
BEGIN
    SELECT min(d.DIndexState) AS low, max(d.DIndexState) AS high INTO r FROM Tbl_Buy_DetailDocument d
     WHERE d.Company = p_company AND d.RefRecNo = p_recno;
    v_state := CASE WHEN r.high IS NULL THEN 3
                    WHEN r.high >= 4 THEN CASE WHEN r.low >= 5 THEN 5 ELSE 4 END
                    WHEN r.low <= 2 THEN 2 ELSE 3 END;
    UPDATE Tbl_Buy_HeadDocument d
       SET IndexState = v_state,
           PricerID = CASE v_state WHEN 2 THEN 0 WHEN 3 THEN p_user ELSE d.PricerID END,
           SumPrice = coalesce((SELECT sum(p.TotFactor) FROM Tbl_Buy_DetailDocument x
                                  JOIN Tbl_Buy_DetailPrice p ON p.Company = x.Company AND p.RefRecNo = x.DRecNo
                                                            AND p.IndexKind = 2
                                 WHERE x.Company = p_company AND x.RefRecNo = p_recno), 0),
           ModifyUser = session_user, ModifyDate = localtimestamp
     WHERE d.Company = p_company AND d.RecNo = p_recno;
    RETURN v_state;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_PricedStates(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Buy_PricedStates IS
    'Works a service purchase document''s state, pricer and total out from its rows after pricing. Called by dbo.SP_Buy_SavePrice and dbo.SP_Buy_DeletePrice.';

-- The cash boxes a user keeps as their cashier on a date (any date when null): the boxes of the cashier
-- definitions of the user's person in force then. Null for the installation role (user 0), which keeps all.
CREATE OR REPLACE FUNCTION Exr.Fun_CashierBoxes(p_company integer, p_user integer, p_date varchar)
RETURNS integer[] LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE WHEN p_user = 0 THEN NULL ELSE coalesce(array_agg(DISTINCT c.RefCash), '{}') END
      FROM Tbl_Main_DefineUser u
      JOIN Tbl_Acc_DefineCashier c ON c.Company = u.Company AND c.RNPersona = u.RNPersona
     WHERE u.Company = p_company AND u.UserID = p_user
       AND (p_date IS NULL OR (c.StartDate <= p_date
                               AND (btrim(coalesce(c.EndDate, ''), ' /') = '' OR c.EndDate >= p_date)))
$$;
REVOKE ALL ON FUNCTION Exr.Fun_CashierBoxes(integer, integer, varchar) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_CashierBoxes IS
    'The cash boxes a user keeps as cashier on a date. Called by Exr.Fun_ChequeCandidates and Exr.SP_HoldChequeSteps.';

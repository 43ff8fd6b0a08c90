-- The figures of commission calculations are sale amounts: a calculation's agents and hits are read only
-- by a user with the calculations' window right (3158), and their net sales and commissions only through
-- Sal.View_DetailCommission and Sal.View_SubCommission, which show them to a user with the amounts right
-- (3341). A direct SELECT of such a column is refused for every user, as for the sale documents' amounts.
-- Asked once per statement by the policies (a plpgsql body, so the rights function it calls may come later).
CREATE OR REPLACE FUNCTION Sal.Fun_SeesCommissions()
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN Main.Fun_IsInstallationRole() OR coalesce(Main.Fun_HasRight(3158), false);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SeesCommissions() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_SeesCommissions() TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_SeesCommissions IS
    'Whether the session user may read commission calculations'' figures (right 3158). Called by the row security of Sal.Tbl_DetailCommission and Sal.Tbl_SubCommission and their views.';

DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['tbl_detailcommission', 'tbl_subcommission'] LOOP
        EXECUTE format('DROP POLICY IF EXISTS Right_Read ON sal.%I', t);
        EXECUTE format('CREATE POLICY Right_Read ON sal.%I AS RESTRICTIVE FOR SELECT TO tarvanel_user'
                       ' USING ((SELECT Sal.Fun_SeesCommissions()))', t);
    END LOOP;
END $$;
SELECT Sal.SP_HideAmountColumns('sal.tbl_detailcommission', '{NetAmount, Amount}');
SELECT Sal.SP_HideAmountColumns('sal.tbl_subcommission', '{SaleAmount, ReSaleAmount, NetAmount, Amount}');

COMMENT ON TABLE Sal.Tbl_DetailCommission IS
    'Agents of a commission calculation with their net sales and commission; they go with the calculation. Read with right 3158 (policy Right_Read); the amounts through Sal.View_DetailCommission only.';
COMMENT ON TABLE Sal.Tbl_SubCommission IS
    'Hits of a calculation''s agent: condition, day (daily periods), sales, returns, net, commission and the sale rows (ListDRecNo, keys of Sal.Tbl_DetailDocument) summed. Read with right 3158 (policy Right_Read); the amounts through Sal.View_SubCommission only.';

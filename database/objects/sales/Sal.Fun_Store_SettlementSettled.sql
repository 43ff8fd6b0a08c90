-- Whether a shop settlement's document is settled (status 2 or more): its header and lines then stay as
-- they settled it.
CREATE OR REPLACE FUNCTION Sal.Fun_Store_SettlementSettled(p_company integer, p_settlement integer)
RETURNS boolean LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM Tbl_RecieveAndClearing s
                     JOIN Sal.Tbl_Store_HeadDocument d ON d.Company = s.Company AND d.Id = s.Id_StoreHead
                    WHERE s.Company = p_company AND s.Id = p_settlement AND d.IndexStatus >= 2);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_Store_SettlementSettled(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_Store_SettlementSettled IS
    'Whether a shop settlement''s document is settled. Called by the settlement triggers.';

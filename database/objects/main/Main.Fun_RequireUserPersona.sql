-- A user stands for a person of its own company (a detail account of kind 2) or for none: the treasury
-- records the user's person on what the user pays and receives.
CREATE OR REPLACE FUNCTION Main.Fun_RequireUserPersona(p_company integer, p_rn_persona integer)
RETURNS void LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_rn_persona IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefinePersona WHERE Company = p_company AND RecNo = p_rn_persona) THEN
        RAISE EXCEPTION 'تفصيلي مرتبط کاربر از اشخاص اين شرکت نيست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_RequireUserPersona(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Main.Fun_RequireUserPersona IS
    'Raises unless the person is one of the company''s persons (or none). Called by Main.SP_DefineUser and Main.SP_SetOwnPersona.';

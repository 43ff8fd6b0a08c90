-- Whether a document's party is exactly one active person (p_persona) or company (p_other) of the company's
-- detail accounts.
CREATE OR REPLACE FUNCTION Exr.Fun_PartyValid(p_company integer, p_persona integer, p_other integer)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT num_nonnulls(p_persona, p_other) = 1
           AND EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                        WHERE f.Company = p_company AND f.RecNo = coalesce(p_persona, p_other) AND f.Active = 1
                          AND f.StateFormal = CASE WHEN p_persona IS NOT NULL THEN 2 ELSE 3 END)
$$;
REVOKE ALL ON FUNCTION Exr.Fun_PartyValid(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_PartyValid IS
    'Whether a party is one active person or company. Called by the opening-balance rules and Exr.SP_HoldWarranty.';

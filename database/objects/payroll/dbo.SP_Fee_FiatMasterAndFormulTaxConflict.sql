-- The company's benefit items that no line of the tax file names (in any version), for a look before the
-- income-tax files are made.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_FiatMasterAndFormulTaxConflict(p_company integer)
RETURNS TABLE (LatinBehoof varchar, FarsiBehoof varchar) LANGUAGE sql STABLE AS $$
    SELECT ('P' || m.BehoofCode)::varchar, m.FarsiBehoof
      FROM Tbl_Fee_BehoofMaster m
     WHERE m.Company = p_company AND m.AgentTypeIndex = 0 AND m.INTypeIndex IN (-1, 0, 6)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_FormulaTax f
                        CROSS JOIN LATERAL regexp_split_to_table(coalesce(f.FormulList, ''), E'\n') AS t(Token)
                        WHERE f.Company = p_company AND btrim(t.Token) = '@P' || m.BehoofCode)
     ORDER BY m.BehoofCode
$$;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_FiatMasterAndFormulTaxConflict(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_FiatMasterAndFormulTaxConflict IS
    'The benefit items no tax-file line names. Called by the tax summary window before the income-tax files.';

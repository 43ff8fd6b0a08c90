-- The monthly-input salary items in force for an employment type and insurance up to a date (the settings
-- row with the greatest FromDate not after it is switched on), in the order of the monthly form. The work
-- record's panel shows them but P122, P123 and P124, which its save derives.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ActiveMonthItems(p_company integer, p_employee integer,
                                                       p_insurance integer, p_upto varchar)
RETURNS TABLE (BehoofCode integer, LatinBehoof varchar, FarsiBehoof varchar, INTypeIndex integer,
               AgentTypeIndex integer, ListType integer, LinkedCodingTable integer, FormViewNO integer)
LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT m.BehoofCode::integer, ('P' || m.BehoofCode)::varchar, m.FarsiBehoof::varchar, m.INTypeIndex::integer,
           m.AgentTypeIndex::integer, m.ListType::integer, m.LinkedCodingTable, d.FormViewNO::integer
      FROM Tbl_Fee_BehoofMaster m
      JOIN LATERAL (SELECT x.ON_OFF, x.FormViewNO FROM Tbl_Fee_BehoofDetail x
                     WHERE x.Company = m.Company AND x.BehoofCode = m.BehoofCode AND x.EmployeeCode = p_employee
                       AND x.CodeInsurance = p_insurance AND x.FromDate <= p_upto
                     ORDER BY x.FromDate DESC LIMIT 1) d ON true
     WHERE m.Company = p_company AND m.BehoofTypeIndex = 2 AND d.ON_OFF = 1
     ORDER BY d.FormViewNO NULLS LAST, m.BehoofCode
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_ActiveMonthItems(integer, integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_ActiveMonthItems(integer, integer, integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_ActiveMonthItems IS
    'The monthly items in force for an employment type and insurance. Read by the work record window and its save.';

-- The due date of an instrument: the date its latest line of its own kinds gives it (issued cheques "PC"
-- 203 to 206, received cheques "RC" 207 to 215, issued notes "PDraft" or "PD" 233 to 236, received notes
-- "RD" 237 to 245), "    /  /  " when none gives one.
CREATE OR REPLACE FUNCTION dbo.Fun_Exr_Date(p_company integer, p_series varchar, p_serial bigint, p_type varchar)
RETURNS varchar LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce((
        SELECT d.Date
          FROM Tbl_Exr_DetailDocument d
          JOIN Tbl_Exr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          JOIN (VALUES ('PC', 203, 206), ('RC', 207, 215), ('PDraft', 233, 236), ('PD', 233, 236),
                       ('RD', 237, 245)) k(Type, First, Last)
            ON k.Type = p_type AND h.IndexDocument BETWEEN k.First AND k.Last
         WHERE d.Company = p_company AND d.Serial = p_serial AND d.Series = p_series
           AND btrim(coalesce(d.Date, ''), ' /') <> ''
         ORDER BY h.DocumentDate COLLATE "C" DESC, h.DayNo DESC, d.DRecNo DESC
         LIMIT 1), '    /  /  ')
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Exr_Date(integer, varchar, bigint, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Exr_Date IS
    'The due date of a cheque or note. Called by the instrument list of the follow-up windows.';

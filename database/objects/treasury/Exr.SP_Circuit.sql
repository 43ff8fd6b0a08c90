-- The treasury turnover for the session's user under right 320: movement by movement, what makes up the
-- overview's rows chosen by p_main, p_operation and p_valuta (the codes of the chosen rows at their level
-- and of the levels drilled from; null for all), up to p_end, with the document, the instrument, the
-- counter-party, the amounts in currency and in rials and the running balance in rials. Movements before
-- p_start (null: the whole turnover from the beginning) fold into one "ابتدای دوره" row per chosen row.
-- p_settled 1 keeps only the instruments that came in and went out again (a pair of lines of one instrument,
-- the later referring to the earlier), 2 only the others. Rows with no rial amount are left out.
DROP FUNCTION IF EXISTS Exr.SP_Circuit(integer, text, text[], text[], text[], varchar, varchar, integer);
CREATE FUNCTION Exr.SP_Circuit(p_company integer, p_level text, p_main text[], p_operation text[],
                               p_valuta text[], p_start varchar, p_end varchar, p_settled integer DEFAULT 0)
RETURNS TABLE (RecNo integer, IndexDocument integer, FiscalYear varchar, KindItem varchar, DocumentDate varchar,
               DocumentNo integer, OperationDate varchar, DayNo integer, KindOperation varchar, MyStatus varchar,
               CashName varchar, FormalName varchar, CodeFormal varchar, Series varchar, Serial bigint, Des varchar,
               RNum numeric, PNum numeric, ValutaName varchar, ValutaRate numeric, RRial numeric, PRial numeric,
               Debris numeric, AdvertRecNo integer, DRecNo integer, NameBank varchar, NameArm varchar,
               GroupCode varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company, 320);
    v_access boolean := Exr.Fun_AccessSwitch(p_company, v_user);
BEGIN
    RETURN QUERY
    -- Not materialized: the period's rows and the sums of what came before are each worked out as the
    -- movements are read, instead of a copy of every movement kept for both and sorted again.
    WITH m AS NOT MATERIALIZED (
        SELECT t.*, CASE p_level WHEN 'Main' THEN t.Grp WHEN 'Operation' THEN t.ObjCode ELSE t.ValCode END AS Key,
               CASE WHEN t.IndexDocument BETWEEN 203 AND 215 THEN 'چك' WHEN t.IndexDocument BETWEEN 220 AND 229
                    THEN 'ضمانت نامه' WHEN t.IndexDocument BETWEEN 233 AND 245 THEN 'سفته' ELSE '' END AS KindItem,
               CASE WHEN t.Side > 0 THEN t.Num ELSE 0 END AS RNum, CASE WHEN t.Side < 0 THEN t.Num ELSE 0 END AS PNum,
               CASE WHEN t.Side > 0 THEN round(t.Rial) ELSE 0 END AS RRial,
               CASE WHEN t.Side < 0 THEN round(t.Rial) ELSE 0 END AS PRial
          FROM Exr.Fun_TreasuryMovementsOfUser(p_company, v_user, v_access, p_end, p_main, p_operation, p_valuta, true,
                                        true) t),
    -- An instrument that came in and went out again: the later line refers to the earlier one.
    pairs AS (
        SELECT a.DRecNo AS InRecNo, b.DRecNo AS OutRecNo
          FROM m a JOIN m b ON b.AdvertRecNo = a.DRecNo AND b.KindItem = a.KindItem AND b.Series = a.Series
                           AND b.Serial = a.Serial AND b.Grp = a.Grp
         WHERE a.KindItem <> '' AND a.MoveDate >= coalesce(p_start, '') AND b.MoveDate >= coalesce(p_start, '')
           AND CASE WHEN a.Grp IN ('09', '10') THEN a.PNum > a.RNum AND b.PNum < b.RNum
                    ELSE a.RNum > a.PNum AND b.RNum < b.PNum END),
    rows AS (
        SELECT m.RecNo, m.IndexDocument, m.FiscalYear, m.KindItem, m.MoveDate AS DocumentDate, m.DocumentNo,
               m.OperationDate, coalesce(m.DayNo, 0) AS DayNo, m.Label, m.IndexState, m.Grp, m.Key, m.ObjCode,
               m.ObjName, m.ObjKind, m.ObjId, m.Persona, m.Party, m.Series, coalesce(m.Serial, 0) AS Serial, m.Des,
               m.RNum, m.PNum, m.ValName, m.Rate, m.RRial, m.PRial, m.AdvertRecNo, m.DRecNo, m.NameArm, m.DRNBank,
               m.NumberAccount, 1 AS Part,
               -- The pairs are looked for only when asked for.
               CASE WHEN coalesce(p_settled, 0) = 0 THEN false
                    ELSE m.DRecNo IN (SELECT InRecNo FROM pairs UNION ALL SELECT OutRecNo FROM pairs) END AS Settled
          FROM m
         WHERE m.MoveDate >= coalesce(p_start, '') AND (m.RRial <> 0 OR m.PRial <> 0 OR m.IndexDocument = 221)
        UNION ALL
        -- What came before the period, one row per chosen row.
        SELECT NULL, NULL, NULL, '', '0', NULL, NULL, 0, 'ابتدای دوره', NULL, min(m.Grp), m.Key, NULL, NULL, NULL,
               NULL, NULL, NULL, NULL, 0, NULL, sum(m.RNum), sum(m.PNum), NULL, NULL, sum(m.RRial), sum(m.PRial),
               NULL, NULL, NULL, NULL, NULL, 0, false
          FROM m WHERE m.MoveDate < coalesce(p_start, '') GROUP BY m.Key)
    SELECT r.RecNo, r.IndexDocument, r.FiscalYear::varchar, r.KindItem::varchar, r.DocumentDate::varchar,
           r.DocumentNo, r.OperationDate::varchar, r.DayNo, r.Label::varchar,
           (CASE r.IndexState WHEN 1 THEN 'تاييد شده' WHEN 2 THEN 'يادداشت' WHEN 3 THEN 'موقت'
                              WHEN 4 THEN 'سند حسابداري' ELSE '' END)::varchar,
           (CASE WHEN r.Grp IN ('01', '02', '04', '09') THEN r.ObjName END)::varchar,
           (CASE WHEN r.Grp IN ('01', '02', '09') THEN f.Name ELSE r.ObjName END)::varchar,
           (CASE WHEN r.Grp IN ('01', '02', '09') THEN f.Code ELSE r.ObjCode END)::varchar,
           replace(r.Series, '-', '')::varchar, r.Serial, r.Des::varchar, r.RNum, r.PNum, r.ValName::varchar,
           r.Rate, r.RRial, r.PRial,
           sum(r.RRial - r.PRial) OVER (ORDER BY r.DocumentDate, r.DayNo, r.Part, r.DRecNo
                                        ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW),
           r.AdvertRecNo, r.DRecNo, b.NameBank::varchar,
           (concat_ws(' - ', r.NameArm, nullif(r.NumberAccount, '')))::varchar, r.Grp::varchar
      FROM rows r
      LEFT JOIN Exr.Fun_TreasuryListObjects(p_company, NULL) f
        ON r.Grp IN ('01', '02', '09')
       AND (f.Kind, f.Id) = (CASE WHEN r.Persona IS NOT NULL THEN 2 ELSE 3 END, coalesce(r.Persona, r.Party))
      LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = p_company AND b.RecNo = r.DRNBank
     WHERE r.Part = 0 OR coalesce(p_settled, 0) = 0
        OR (p_settled = 1 AND r.Settled) OR (p_settled = 2 AND NOT r.Settled AND r.IndexDocument IS DISTINCT FROM 221)
     ORDER BY r.DocumentDate, r.DayNo, r.Part, r.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_Circuit(integer, text, text[], text[], text[], varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_Circuit(integer, text, text[], text[], text[], varchar, varchar, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_Circuit IS
    'The treasury turnover of overview rows, movement by movement with its running balance, as rows. Called by the treasury turnover window.';

-- Where the cheques of customers' receipt rows stand in the treasury: per receipt row (its RecNo), the
-- treasury line made from it (AdvertIndex 3999 under a cheque receipt, 207) with its serial, series, due
-- date and rials, the receipt's number, and the cheque's latest step (207 to 215, latest by date, day
-- number and line): the same serial, series and bank, so two banks' cheques of one serial stay apart. A
-- line or step naming a bank account the treasury hides from the session's user is not shown (a hidden
-- latest step shows no state rather than an older one). The sales cheque report reads it through
-- to_regprocedure.
CREATE OR REPLACE FUNCTION Exr.Fun_SaleChequeStates(p_company integer, p_rows integer[])
RETURNS TABLE (RecNo integer, Serial varchar, Series varchar, Date varchar, Rial numeric, ExrDocumentNo integer,
               NameDocument varchar)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH hidden AS (SELECT dbo.Fun_Acc_HiddenAccountsBank() AS a)
    SELECT r.RecNo, d.Serial::varchar, d.Series::varchar, d.Date::varchar, d.Rial, h.DocumentNo,
           (CASE WHEN s.Shown THEN
                CASE WHEN s.IndexDocument = 208 THEN
                    CASE s.IndexKind WHEN 1 THEN t.NameDocument || ' به بانک' WHEN 2 THEN t.NameDocument || ' به غیر '
                                     WHEN 3 THEN t.NameDocument || ' به وکیل ' WHEN 4 THEN t.NameDocument || ' خرید دین '
                    END
                ELSE t.NameDocument END
            END)::varchar
      FROM unnest(p_rows) AS r(RecNo)
      CROSS JOIN hidden
      JOIN LATERAL (
          SELECT x.* FROM dbo.Tbl_Exr_DetailDocument x
            JOIN dbo.Tbl_Exr_HeadDocument y ON y.Company = x.Company AND y.RecNo = x.RefRecNo AND y.IndexDocument = 207
           WHERE x.Company = p_company AND x.AdvertIndex = 3999 AND x.AdvertRecNo = r.RecNo
             AND coalesce(x.DRNAccountBank <> ALL (hidden.a), true) AND coalesce(x.DRNBankAccount <> ALL (hidden.a), true)
           ORDER BY x.DRecNo LIMIT 1) d ON true
      JOIN dbo.Tbl_Exr_HeadDocument h ON h.Company = p_company AND h.RecNo = d.RefRecNo
      LEFT JOIN LATERAL (
          SELECT y.IndexDocument, y.IndexKind,
                 coalesce(x.DRNAccountBank <> ALL (hidden.a), true) AND coalesce(x.DRNBankAccount <> ALL (hidden.a), true)
                     AND coalesce(y.RNAccountBank <> ALL (hidden.a), true) AS Shown
            FROM dbo.Tbl_Exr_DetailDocument x
            JOIN dbo.Tbl_Exr_HeadDocument y ON y.Company = x.Company AND y.RecNo = x.RefRecNo
           WHERE x.Company = p_company AND x.Serial = d.Serial AND coalesce(x.Series, '') = coalesce(d.Series, '')
             AND x.DRNBank IS NOT DISTINCT FROM d.DRNBank AND y.IndexDocument BETWEEN 207 AND 215
           ORDER BY y.DocumentDate COLLATE "C" DESC, y.DayNo DESC, x.DRecNo DESC LIMIT 1) s ON true
      LEFT JOIN dbo.Tbl_Main_TableDocument t ON t.Company = p_company AND t.IndexDocument = s.IndexDocument
$$;
REVOKE ALL ON FUNCTION Exr.Fun_SaleChequeStates(integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_SaleChequeStates IS
    'Treasury line, receipt number and latest step of the cheques of sale receipt rows. Called by Sal.SP_RecieveAndExchequer (definer).';

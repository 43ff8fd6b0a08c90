-- The guarantee letters of a company on one side ('PW' given: 220 given, 221 extended, 222 returned, 229 due;
-- 'RW' received: 225 received, 227 extended, 226 cashed in, 228 returned), each as its documents leave it,
-- document p_recno left out (0: none). A letter is its side's giving or receiving line (in the system or
-- an opening one) and is known by (company, side, number). Its current amount and blocked amount are the
-- giving line's plus the accounted extensions that raised them, less those that lowered them; its expiry
-- in force the latest extension's new expiry, else its own; its position the kind of its latest document
-- by date and day number, and LastDate that document's date.
CREATE OR REPLACE FUNCTION Exr.Fun_Warranties(p_company integer, p_side text, p_recno integer DEFAULT 0)
RETURNS SETOF Exr.Typ_Warranty LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH docs AS (
        SELECT h.RecNo, h.IndexDocument, h.DocumentDate, h.DayNo, h.Accounting, d.AggreementNumber, d.AdvertIndex,
               d.AdvertNo, d.Num, d.PriceBlock, d.ExpirationDateReNew
          FROM Tbl_Exr_HeadDocument h
          JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
         WHERE h.Company = p_company AND h.RecNo <> coalesce(p_recno, 0)
           AND (h.Accounting = 1 OR h.Established = 1)
           AND h.IndexDocument = ANY (CASE p_side WHEN 'PW' THEN ARRAY[220, 221, 222, 229]
                                                  ELSE ARRAY[225, 226, 227, 228] END)
           AND btrim(coalesce(d.AggreementNumber, '')) <> '')
    SELECT h.RecNo, d.DRecNo, d.AggreementNumber, h.DocumentNo, h.DocumentDate, h.DayNo, h.Established,
           h.RNPersona, h.RNCompany, f.StateFormal, f.NameFormal, f.CodeFormal, h.RNGroupFormal, h.RNAccountBank,
           h.RNGroupFormal1, bf.NameFormal, b.CodeAccount, h.RNCash, c.NameCash, h.RNBank, bk.NameBank,
           coalesce(d.DRNValuta, b.RNValuta), v.NameValuta, d.AgreementDate, d.ExpirationDate,
           coalesce((SELECT x.ExpirationDateReNew FROM docs x
                      WHERE x.AggreementNumber = d.AggreementNumber
                        AND x.IndexDocument = CASE p_side WHEN 'PW' THEN 221 ELSE 227 END
                        AND btrim(coalesce(x.ExpirationDateReNew, ''), ' /') <> ''
                      ORDER BY x.DocumentDate DESC, x.DayNo DESC LIMIT 1), d.ExpirationDate),
           d.Num + e.Num, d.RateValuta, round((d.Num + e.Num) * d.RateValuta), d.BlockedPrecent,
           coalesce(d.PriceBlock, 0) + e.Block, h.WarrantyKindId, k.Title, h.RNProject, h.RNGroupProjectFormal,
           p.CodeProject, p.NameProject, last.IndexDocument, last.DocumentDate
      FROM Tbl_Exr_HeadDocument h
      JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      LEFT JOIN View_Acc_ListFormal f ON f.Company = h.Company AND f.RecNo = coalesce(h.RNPersona, h.RNCompany)
      LEFT JOIN Tbl_Acc_DefineAccountBank b ON b.Company = h.Company AND b.RecNo = h.RNAccountBank
      LEFT JOIN View_Acc_ListFormal bf ON bf.Company = h.Company AND bf.RecNo = h.RNAccountBank
      LEFT JOIN Tbl_Acc_DefineCash c ON c.Company = h.Company AND c.RecNo = h.RNCash
      LEFT JOIN Tbl_Acc_DefineBank bk ON bk.Company = h.Company AND bk.RecNo = h.RNBank
      LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = h.Company AND v.RecNo = coalesce(d.DRNValuta, b.RNValuta)
      LEFT JOIN Tbl_Exr_WarrantyKind k ON k.Company = h.Company AND k.Id = h.WarrantyKindId
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = h.Company AND p.RecNo = h.RNProject
     CROSS JOIN LATERAL (
           SELECT coalesce(sum(CASE x.AdvertNo WHEN 1 THEN x.Num WHEN 2 THEN -x.Num ELSE 0 END), 0) AS Num,
                  coalesce(sum(CASE x.AdvertNo WHEN 1 THEN x.PriceBlock WHEN 2 THEN -x.PriceBlock ELSE 0 END), 0)
                      AS Block
             FROM docs x
            WHERE x.AggreementNumber = d.AggreementNumber AND x.Accounting = 1 AND x.AdvertIndex IN (2, 3)
              AND x.IndexDocument = CASE p_side WHEN 'PW' THEN 221 ELSE 227 END) e
     CROSS JOIN LATERAL (
           SELECT x.IndexDocument, x.DocumentDate FROM docs x WHERE x.AggreementNumber = d.AggreementNumber
            ORDER BY x.DocumentDate DESC, x.DayNo DESC, x.RecNo DESC LIMIT 1) last
     WHERE h.Company = p_company AND h.RecNo <> coalesce(p_recno, 0) AND (h.Accounting = 1 OR h.Established = 1)
       AND h.IndexDocument = CASE p_side WHEN 'PW' THEN 220 ELSE 225 END
       AND btrim(coalesce(d.AggreementNumber, '')) <> ''
$$;
GRANT EXECUTE ON FUNCTION Exr.Fun_Warranties(integer, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_Warranties IS
    'The guarantee letters of one side with their current amounts, expiry and position. Called by Exr.Fun_WarrantyCandidates, dbo.Fun_Exr_PosWarranty, dbo.Fun_Exr_DateWarranty and the letter windows.';

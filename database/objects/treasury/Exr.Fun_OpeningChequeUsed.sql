-- Why an opening received cheque may no longer change, null when it may: a later step of received cheques
-- (208 to 219) took it, besides its own opening hand-over.
CREATE OR REPLACE FUNCTION Exr.Fun_OpeningChequeUsed(p_company integer, p_recno integer)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT 'چک در عملیات بعدی استفاده شده است.'
     WHERE EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument o
                     JOIN Tbl_Exr_DetailDocument d ON d.Company = o.Company AND d.Series = o.Series AND d.Serial = o.Serial
                     JOIN Tbl_Exr_HeadDocument k ON k.Company = d.Company AND k.RecNo = d.RefRecNo
                    WHERE o.Company = p_company AND o.RefRecNo = p_recno AND d.RefRecNo <> p_recno
                      AND k.IndexDocument IN (208, 209, 210, 211, 212, 213, 214, 215, 218, 219)
                      AND NOT (k.Established = 1 AND k.IndexDocument = 208 AND d.AdvertRecNo = o.DRecNo))
$$;
REVOKE ALL ON FUNCTION Exr.Fun_OpeningChequeUsed(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_OpeningChequeUsed IS
    'Why an opening received cheque may no longer change. Called by Exr.SP_SaveOpening and Exr.SP_DeleteOpening.';

-- The fields a sales voucher line's description template may name, as text columns named as the templates
-- name them (in lower case), for lines given by a key, a document and one of its rows (p_drecnos[i] null:
-- the document's customer line), in one pass. Sal.Fun_PostingFields hands them to Main.Fun_DesRender as one
-- object per line; the posting's grouping renders its templates straight from the columns.
DROP FUNCTION IF EXISTS Sal.Fun_PostingFieldValues(integer, bigint[], integer[], integer[]);
CREATE FUNCTION Sal.Fun_PostingFieldValues(p_company integer, p_keys bigint[], p_recnos integer[],
                                           p_drecnos integer[])
RETURNS TABLE (Key bigint, FinalNo text, DocumentDate text, AdvertNo text, AdvertName text, CustomerCode text,
               CustomerName text, CodeObject text, NameObject text, NameScruple text, Qty text, Rate text,
               Des text, CodeProject text, NameProject text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT k.Key, h.FinalNo::text, h.DocumentDate::text, coalesce(b.FinalNo, '')::text,
           coalesce(pf.FormName, '')::text, c.CustomerCode::text,
           coalesce(btrim(coalesce(pp.NamePersona, '') || ' ' || coalesce(pp.FamilyPersona, '')),
                    pc.NameCompany)::text,
           coalesce(o.CodeObject, s.ServiceCode)::text, coalesce(o.NameObject, s.ServiceName)::text,
           u.NameScruple::text, trim_scale(d.Qty)::text, trunc(d.Rate)::text, coalesce(d.Des, '')::text,
           p.CodeProject::text, p.NameProject::text
      FROM unnest(p_keys, p_recnos, p_drecnos) AS k(Key, RecNo, DRecNo)
      JOIN Sal.Tbl_HeadDocument h ON h.Company = p_company AND h.RecNo = k.RecNo
      LEFT JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.DRecNo = k.DRecNo
      LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
      LEFT JOIN Tbl_Acc_DefinePersona pp ON pp.Company = c.Company AND pp.RecNo = c.RefFormal
      LEFT JOIN Tbl_Acc_DefineCompany pc ON pc.Company = c.Company AND pc.RecNo = c.RefFormal AND pp.RecNo IS NULL
      LEFT JOIN Sal.Tbl_DetailDocument bd ON bd.Company = h.Company AND bd.DRecNo = d.RecNoAdvert
                                         AND d.IndexAdvert BETWEEN 3000 AND 3499
      LEFT JOIN Sal.Tbl_HeadDocument b ON b.Company = bd.Company AND b.RecNo = bd.RefRecNo
      -- RefPriorForm names the header's basis document; its form is the basis kind's name.
      LEFT JOIN Sal.Tbl_HeadDocument ph ON ph.Company = h.Company AND ph.RecNo = h.RefPriorForm
      LEFT JOIN Sal.Tbl_DefineForm pf ON pf.Company = h.Company AND pf.RecNo = coalesce(b.RefForm, ph.RefForm)
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = h.Company AND o.RecNo = d.RNObject AND d.KindOfService = 1
      LEFT JOIN Sal.Tbl_DefineService s ON s.Company = h.Company AND s.RecNo = d.RNObject AND d.KindOfService = 2
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = h.Company AND u.RecNo = d.RNScruple
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = h.Company AND p.RecNo = coalesce(d.DRefProject, h.RefProject);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_PostingFieldValues(integer, bigint[], integer[], integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_PostingFieldValues(integer, bigint[], integer[], integer[]) IS
    'The description fields of sale documents'' voucher lines (document or row) as text columns, by the keys given. Called by Sal.SP_GroupPosting and Sal.Fun_PostingFields.';

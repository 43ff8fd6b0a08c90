-- The fields a sales voucher line's description template may name, for a document (p_drecno null: its
-- customer line) or one of its rows, by the names the templates use. Rendered by Main.Fun_DesRender.
CREATE OR REPLACE FUNCTION Sal.Fun_PostingFields(p_company integer, p_recno integer, p_drecno integer)
RETURNS jsonb LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN (SELECT jsonb_build_object(
               'FinalNo', h.FinalNo, 'DocumentDate', h.DocumentDate,
               'AdvertNo', coalesce(b.FinalNo, ''), 'AdvertName', coalesce(pf.FormName, ''),
               'CustomerCode', c.CustomerCode, 'CustomerName', c.CustomerName,
               'CodeObject', coalesce(o.CodeObject, s.ServiceCode), 'NameObject', coalesce(o.NameObject, s.ServiceName),
               'NameScruple', u.NameScruple, 'Qty', trim_scale(d.Qty)::text, 'Rate', trunc(d.Rate)::text,
               'Des', coalesce(d.Des, ''), 'CodeProject', p.CodeProject, 'NameProject', p.NameProject)
      FROM Sal.Tbl_HeadDocument h
      LEFT JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.DRecNo = p_drecno
      LEFT JOIN Sal.View_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
      LEFT JOIN Sal.Tbl_DefineForm pf ON pf.Company = h.Company AND pf.RecNo = h.RefPriorForm
      LEFT JOIN Sal.Tbl_DetailDocument bd ON bd.Company = h.Company AND bd.DRecNo = d.RecNoAdvert
                                         AND d.IndexAdvert BETWEEN 3000 AND 3499
      LEFT JOIN Sal.Tbl_HeadDocument b ON b.Company = bd.Company AND b.RecNo = bd.RefRecNo
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = h.Company AND o.RecNo = d.RNObject AND d.KindOfService = 1
      LEFT JOIN Sal.Tbl_DefineService s ON s.Company = h.Company AND s.RecNo = d.RNObject AND d.KindOfService = 2
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = h.Company AND u.RecNo = d.RNScruple
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = h.Company
                                       AND p.RecNo = coalesce(d.DRefProject, h.RefProject)
     WHERE h.Company = p_company AND h.RecNo = p_recno);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_PostingFields(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_PostingFields IS
    'The description fields of a sale document''s voucher line (document or row). Called by Sal.SP_GroupPosting.';

-- A decree's item amounts in the wide layout: one key per item name ("P101": 2500000), the initial value
-- where none is stored; p_draft reads the unapproved decree's.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_DecreeItems(p_company integer, p_person varchar, p_fiat integer,
                                                   p_draft boolean DEFAULT false)
RETURNS jsonb LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (
    SELECT coalesce(jsonb_object_agg(c.ItemName, coalesce(v.Value, c.Initial)), '{}'::jsonb)
      FROM dbo.Fun_Fee_ItemColumns(p_company, 'FiatMaster') c
      LEFT JOIN (SELECT f.ItemName, coalesce(to_jsonb(f.Amount), to_jsonb(f.TextValue)) AS Value
                   FROM Tbl_Fee_FiatItems f
                  WHERE NOT p_draft AND f.Company = p_company AND f.PersonelCode = p_person AND f.FiatCode = p_fiat
                 UNION ALL
                 SELECT f.ItemName, coalesce(to_jsonb(f.Amount), to_jsonb(f.TextValue))
                   FROM Tbl_Fee_TempFiatItems f
                  WHERE p_draft AND f.Company = p_company AND f.PersonelCode = p_person AND f.FiatCode = p_fiat) v
             ON v.ItemName = c.ItemName
    );
END $$;

COMMENT ON FUNCTION dbo.Fun_Fee_DecreeItems IS
    'A decree''s item amounts as one object keyed by item name. For the decree windows, reports and files.';

-- The steps of issued notes (due 234, guarantee made ordinary 235, return 236) and of received notes
-- (receipt 237, hand-over 238, outcomes 239 to 243, guarantee made ordinary 244, return to the owner 245):
-- their rights, the rights the treasury's save asks for each kind, and their operations.
SELECT Main.SP_AddRights('[[360, 359, "ايجاد", 5], [361, 359, "ويرايش", 4], [362, 359, "حذف", 4], [363, 359, "صدور سند", 4],
                           [365, 364, "ايجاد", 5], [366, 364, "ويرايش", 4], [367, 364, "حذف", 4], [368, 364, "صدور سند", 4],
                           [370, 369, "ايجاد", 5], [371, 369, "ويرايش", 4], [372, 369, "حذف", 4], [373, 369, "صدور سند", 4],
                           [375, 374, "ويرايش", 4],
                           [378, 377, "ايجاد", 5], [379, 377, "ويرايش", 4], [380, 377, "حذف", 4], [381, 377, "صدور سند", 4],
                           [383, 382, "ايجاد", 5], [384, 382, "ويرايش", 4], [385, 382, "حذف", 4], [386, 382, "صدور سند", 4],
                           [388, 387, "ايجاد", 5], [389, 387, "ويرايش", 4], [390, 387, "حذف", 4], [391, 387, "صدور سند", 4],
                           [393, 392, "ايجاد", 5], [394, 392, "ويرايش", 4], [395, 392, "حذف", 4], [396, 392, "صدور سند", 4],
                           [398, 397, "ايجاد", 5], [399, 397, "ويرايش", 4], [100, 397, "حذف", 4], [101, 397, "صدور سند", 4]]');
INSERT INTO Exr.Tbl_DocumentKindRights (IndexDocument, NewRight, EditRight, DeleteRight)
VALUES (234, 360, 361, 362), (235, 365, 366, 367), (236, 370, 371, 372), (237, 378, 379, 380),
       (238, 383, 384, 385), (239, 388, 389, 390), (240, 388, 389, 390), (241, 388, 389, 390),
       (242, 388, 389, 390), (243, 388, 389, 390), (244, 393, 394, 395), (245, 398, 399, 100)
ON CONFLICT (IndexDocument) DO UPDATE
    SET NewRight = EXCLUDED.NewRight, EditRight = EXCLUDED.EditRight, DeleteRight = EXCLUDED.DeleteRight;

-- Where a received note stands: with a bank (21), collected (22), come back (23), with a lawyer (24); the
-- counter side of a guarantee note (28).
INSERT INTO Tbl_Exr_OperationsConsts (Id, OperationName) VALUES
    (21, 'سفته در جریان وصول'), (22, 'وصول سفته'), (23, 'سفته های برگشتی'), (24, 'سفته نزد وکیل'),
    (28, 'سفته دریافتی تضمینی')
ON CONFLICT (Id) DO NOTHING;

"""Reads the sample message file with Python's MIME parser and checks what a
mail program would see: the headers, the body and the attachments."""
import email
import email.policy
import subprocess
import sys

eml = subprocess.run([sys.argv[1]], check=True, capture_output=True).stdout
message = email.message_from_bytes(eml, policy=email.policy.default)
assert not message.defects, message.defects
assert message["Subject"] == "Quittung für den Ölwechsel im März, mit allen Belegen und Fotos aus der Werkstatt", message["Subject"]
assert [a.addr_spec for a in message["To"].addresses] == ["fuel@example.org", "b@example.org"], message["To"]
assert message["Cc"] == "copy@example.org"
assert message["X-Unsent"] == "1"
assert message.get_content_type() == "multipart/mixed"

parts = list(message.iter_parts())
assert len(parts) == 4, len(parts)
assert all(not part.defects for part in parts), [part.defects for part in parts]
assert parts[0].get_content_type() == "text/plain"
# Text travels with the canonical CRLF line ends.
assert parts[0].get_content() == "Hallo,\r\nanbei die Belege. Grüße\r\n", repr(parts[0].get_content())

picture = bytes(i * 7 % 256 for i in range(3000))
assert parts[1].get_content_type() == "image/jpeg"
assert parts[1].get_content_disposition() == "attachment"
assert parts[1].get_filename() == "Ölwechsel März.jpg", parts[1].get_filename()
assert parts[1].get_content() == picture
assert parts[2].get_filename() == "receipt.pdf"
assert parts[2].get_content() == b"%PDF-1.4 receipt"
assert parts[3].get_filename() == "Ölwechsel " * 12 + "März.jpg", parts[3].get_filename()
assert parts[3].get_content() == b"photo"
print("the message file reads back whole")
